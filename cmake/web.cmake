# Initial cache for the browser build (`emcmake cmake -C cmake/web.cmake ...`;
# scripts/build-web.sh makes it). The game, engine and window front end only:
# tests, benchmarks and fuzzers run on the desktop build.
set(ROADWORKS_WEB ON CACHE BOOL "")
set(ROADWORKS_TESTS OFF CACHE BOOL "")
set(ROADWORKS_BENCH OFF CACHE BOOL "")
set(ROADWORKS_FUZZ OFF CACHE BOOL "")
set(ROADWORKS_SHARED_LIBS OFF CACHE BOOL "")
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
