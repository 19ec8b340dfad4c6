# One place that gives every target the same language level, warnings and
# sanitizer switches.
option(ZERANT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZERANT_WERROR "Treat warnings as errors" OFF)
# The fuzz targets as libFuzzer programs (a clang build folder of its own):
# everything is built with coverage for the fuzzer and with both sanitizers.
option(ZERANT_FUZZ "Build the fuzz targets for libFuzzer (clang)" OFF)
if(ZERANT_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ZERANT_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
endif()

function(zerant_target_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ZERANT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ZERANT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    # g++ 12 sees uninitialised reads in std::regex's inlined std::function
    # moves once the sanitizers are in; the ordinary build shows none.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(ZERANT_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                             -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
