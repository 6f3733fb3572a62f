# Programs the build runs to make its own inputs (artwork, layout description). They are not under
# test: in a ThreadSanitizer build they are left uninstrumented, because the drawing libraries they
# use start threads of their own that ThreadSanitizer cannot follow (it would fail the build on
# synchronisation it does not see). Other sanitizers keep checking them.
function(brindle_build_tool target)
  if(NOT BRINDLE_SANITIZE MATCHES "thread")
    return()
  endif()
  foreach(_property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(_options ${target} ${_property})
    if(_options)
      list(REMOVE_ITEM _options "-fsanitize=${BRINDLE_SANITIZE}")
      set_property(TARGET ${target} PROPERTY ${_property} ${_options})
    endif()
  endforeach()
endfunction()
