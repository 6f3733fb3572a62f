# Warning set for the project's own targets; the SDK's sources are compiled without it.
function(brindle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wno-unused-parameter)
  if(BRINDLE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
