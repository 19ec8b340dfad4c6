# One place that gives every target the same language level, warnings and
# sanitizer switches.
option(ZERANT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZERANT_WERROR "Treat warnings as errors" OFF)

function(zerant_target_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ZERANT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ZERANT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
