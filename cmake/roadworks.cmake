# Shared build settings and the helpers that keep each folder's CMake short.

add_library(roadworks_warnings INTERFACE)
target_compile_options(roadworks_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wconversion
  -Wno-sign-conversion
  # GCC 12 reports std::string concatenation at -O2 as overlapping memcpy
  # (a known false positive of that release).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(ROADWORKS_WERROR)
  target_compile_options(roadworks_warnings INTERFACE -Werror)
endif()

# Bullet's headers are not warning-clean; include them as system headers.
add_library(roadworks_bullet INTERFACE)
target_include_directories(roadworks_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(roadworks_bullet INTERFACE ${BULLET_LIBRARIES})

# Test builds link the engine and game libraries as shared libraries: each of
# the thirty-odd test and benchmark programs then holds only its own code,
# where static linking copies the whole game (with its debug information) into
# every one of them, gigabytes in all and most of a build's link time. The
# game binary people play and measure is linked statically by default.
option(ROADWORKS_SHARED_LIBS "Build the engine and game libraries as shared libraries" OFF)
if(ROADWORKS_SHARED_LIBS)
  set(ROADWORKS_LIBRARY_KIND SHARED)
else()
  set(ROADWORKS_LIBRARY_KIND STATIC)
endif()

# roadworks_library(NAME [DIR...] [FILES file...] [EXCLUDE file...] DEPS dep...)
# A library (static, or shared with ROADWORKS_SHARED_LIBS) made of every .cpp
# directly in the given folders; a subfolder that is part of the library is
# listed too, so that a subfolder can also be a library of its own. Sources
# are globbed so that adding a file to a folder needs no edit here. FILES adds
# single files, for a few files of a folder that another library EXCLUDEs.
function(roadworks_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;FILES" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS ARG_FILES)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/${file})
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${file})
  endforeach()
  if(sources)
    add_library(${name} ${ROADWORKS_LIBRARY_KIND} ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE roadworks_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
