# Warning set for the project's own targets. The SDK's sources are compiled without warnings, and
# none of our files is ever compiled as part of an SDK target, so this set covers all of our code.
function(brindle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local)
  if(BRINDLE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
