function(hexpop_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                         -Wno-unused-parameter)
  if(HEXPOP_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
