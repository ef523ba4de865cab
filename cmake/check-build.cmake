# Initial cache for the builds that CI and the test scripts make
# (`cmake -C cmake/check-build.cmake ...`). They are built to be checked, not
# played or measured, and a CI machine has two cores and a few gigabytes of
# disk, so:
#  - warnings are errors;
#  - the engine and game libraries are shared (ROADWORKS_SHARED_LIBS): the
#    test programs no longer each carry a copy of the whole game;
#  - debug information is line tables only (-g1): every sanitizer report and
#    backtrace still names file and line, at a quarter of the size and time;
#  - the test programs' own code is not optimised (ROADWORKS_OPTIMIZE_TEST_CODE
#    off); the engine and game they test keep -O2 (-O1 in the sanitizer
#    builds, set by their scripts: sanitizers at -O2 take twice as long to
#    compile);
#  - each test program is a unity build (ROADWORKS_UNITY_TESTS);
#  - asserts stay on (no -DNDEBUG): the engine's checks of its own
#    invariants (a type registered twice, a handle of the wrong kind) run in
#    every test, under the sanitizers and while fuzzing.
# The game people play (scripts/run.sh) and the benchmarks (README) are built
# without this file.
set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1" CACHE STRING "")
set(ROADWORKS_WERROR ON CACHE BOOL "")
set(ROADWORKS_SHARED_LIBS ON CACHE BOOL "")
set(ROADWORKS_OPTIMIZE_TEST_CODE OFF CACHE BOOL "")
set(ROADWORKS_UNITY_TESTS ON CACHE BOOL "")
