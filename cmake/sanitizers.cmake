# Sanitizer and fuzzing builds. Each lives in a build folder of its own:
#
#   -DROADWORKS_SANITIZE=address,undefined   everything (libraries, the game
#       binary, tests) is built with those sanitizers, and any report stops the
#       program, so a fault fails the test that caused it.
#   -DROADWORKS_FUZZ=ON                       the libFuzzer targets in fuzz/;
#       needs clang. Off by default; the targets are also skipped, with a note,
#       when the compiler cannot build them.

if(ROADWORKS_SANITIZE)
  # -fno-sanitize-recover=all: UBSan would otherwise print and carry on, and a
  # test could pass over undefined behaviour.
  set(roadworks_sanitize_flags -fsanitize=${ROADWORKS_SANITIZE} -fno-omit-frame-pointer
    -fno-sanitize-recover=all)
  # clang 14's function-type check cannot compile some coroutines ("Cannot
  # represent a difference across sections"); the timed sequences are
  # coroutines, so that one check is left out there.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15
     AND ROADWORKS_SANITIZE MATCHES "undefined")
    list(APPEND roadworks_sanitize_flags -fno-sanitize=function)
  endif()
  add_compile_options(${roadworks_sanitize_flags})
  add_link_options(${roadworks_sanitize_flags})
  # GCC 12's flow analysis sees ASan's instrumentation as paths on which
  # variants and strings are uninitialized (std::variant moves in particular);
  # the same code is clean without the sanitizer and under clang.
  target_compile_options(roadworks_warnings INTERFACE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  message(STATUS "roadworks: sanitizers ${ROADWORKS_SANITIZE}")
endif()

set(ROADWORKS_FUZZ_ENABLED OFF)
if(ROADWORKS_FUZZ)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(ROADWORKS_FUZZ_ENABLED ON)
    # Coverage instrumentation for the code under test; the fuzz targets
    # themselves link libFuzzer's main (see fuzz/CMakeLists.txt).
    add_compile_options(-fsanitize=fuzzer-no-link)
    # clang 14 fails on coroutines built with coverage and UBSan's check of
    # calls through function pointers ("Cannot represent a difference across
    # sections"); fuzz builds leave that one check out.
    add_compile_options(-fno-sanitize=function)
  else()
    message(WARNING "roadworks: ROADWORKS_FUZZ needs clang (libFuzzer); "
      "configure with -DCMAKE_CXX_COMPILER=clang++. The fuzz targets are skipped.")
  endif()
endif()
