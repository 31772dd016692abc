# The fuzz build: every target is compiled with AddressSanitizer, UndefinedBehaviorSanitizer
# and libFuzzer's coverage instrumentation; the targets of tests/fuzz link libFuzzer's main.
# tools/fuzz.sh configures it (clang, its own build folder) and runs the targets.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "SPARVO_FUZZ needs clang (CC=clang CXX=clang++)")
endif()
# clang 14 cannot emit coroutines with UBSan's indirect-call check and coverage together
# ("Cannot represent a difference across sections"), so that one check is left out.
add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=function
                    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# The standard library's own checks (bounds of front(), operator[] and the like) as well.
add_compile_definitions(_GLIBCXX_ASSERTIONS)
