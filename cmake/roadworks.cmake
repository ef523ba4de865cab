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

# roadworks_library(NAME DIR... DEPS dep...)
# A static library made of every .cpp under the given folders. Sources are
# globbed so that adding a file to a folder needs no edit here.
function(roadworks_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE roadworks_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
