# The libraries of the browser build. Emscripten's ports are not used (they
# download); SDL2, SDL2_mixer, Bullet, SQLite and Dear ImGui are built for
# WebAssembly from Debian's sources by scripts/web/build-deps.sh into
# ROADWORKS_WEB_PREFIX (include/, lib/). The header-only libraries (JSON,
# glm, CLI11, stb) are the build machine's Debian headers, seen through a
# folder of their own so that nothing else of /usr/include leaks in. GL is
# Emscripten's WebGL 2.

if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "ROADWORKS_WEB needs Emscripten's toolchain: configure with emcmake")
endif()

set(ROADWORKS_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build-web/prefix" CACHE PATH
  "Where scripts/web/build-deps.sh put the WebAssembly libraries")

# Every object shares the wasm memory with the ad network's callback thread,
# and the game throws and catches exceptions (scene and store errors).
add_compile_options(-pthread -fexceptions -Wno-deprecated-experimental-coroutine)
# What the C++ library of Emscripten 3.1.6 lacks (see the files there).
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web-compat)
add_link_options(-pthread -fexceptions)

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(entry nlohmann glm CLI stb/stb_image_write.h)
  get_filename_component(name ${entry} NAME)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${host_headers}/${name} SYMBOLIC)
endforeach()

foreach(target nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${host_headers})
endforeach()

# roadworks_web_library(VAR NAME...): the first of the names found in the
# prefix's lib/.
function(roadworks_web_library var)
  find_library(${var} NAMES ${ARGN} PATHS ${ROADWORKS_WEB_PREFIX}/lib
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "${ARGN} not found in ${ROADWORKS_WEB_PREFIX}/lib: run scripts/web/build-deps.sh")
  endif()
endfunction()

function(roadworks_web_headers var file)
  find_path(${var} ${file} PATHS ${ROADWORKS_WEB_PREFIX}/include ${ARGN}
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "${file} not found under ${ROADWORKS_WEB_PREFIX}/include: run scripts/web/build-deps.sh")
  endif()
endfunction()

roadworks_web_headers(ROADWORKS_WEB_SQLITE_INCLUDE sqlite3.h)
roadworks_web_library(ROADWORKS_WEB_SQLITE sqlite3)
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE ${ROADWORKS_WEB_SQLITE_INCLUDE})
target_link_libraries(SQLite::SQLite3 INTERFACE ${ROADWORKS_WEB_SQLITE})

roadworks_web_headers(ROADWORKS_WEB_BULLET_INCLUDE btBulletDynamicsCommon.h
  ${ROADWORKS_WEB_PREFIX}/include/bullet)
roadworks_web_library(ROADWORKS_WEB_BULLET_DYNAMICS BulletDynamics)
roadworks_web_library(ROADWORKS_WEB_BULLET_COLLISION BulletCollision)
roadworks_web_library(ROADWORKS_WEB_LINEAR_MATH LinearMath)
set(BULLET_INCLUDE_DIRS ${ROADWORKS_WEB_BULLET_INCLUDE})
set(BULLET_LIBRARIES ${ROADWORKS_WEB_BULLET_DYNAMICS} ${ROADWORKS_WEB_BULLET_COLLISION}
  ${ROADWORKS_WEB_LINEAR_MATH})

roadworks_web_headers(ROADWORKS_WEB_SDL_INCLUDE SDL.h ${ROADWORKS_WEB_PREFIX}/include/SDL2)
roadworks_web_headers(ROADWORKS_WEB_MIXER_INCLUDE SDL_mixer.h ${ROADWORKS_WEB_PREFIX}/include/SDL2)
roadworks_web_headers(ROADWORKS_WEB_IMGUI_INCLUDE imgui.h ${ROADWORKS_WEB_PREFIX}/include/imgui)
roadworks_web_headers(ROADWORKS_WEB_IMGUI_BACKENDS imgui_impl_sdl.h
  ${ROADWORKS_WEB_PREFIX}/include/imgui/backends ${ROADWORKS_WEB_PREFIX}/include/imgui)
roadworks_web_library(ROADWORKS_WEB_SDL SDL2)
roadworks_web_library(ROADWORKS_WEB_MIXER SDL2_mixer)
roadworks_web_library(ROADWORKS_WEB_IMGUI imgui)

enable_language(C)
# The screenshot writer's code: Debian's libstb is a desktop library, so the
# one stb file the game uses is compiled here.
add_library(roadworks_web_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/web_stb_image_write.c)
target_include_directories(roadworks_web_stb SYSTEM PRIVATE ${host_headers})

add_library(roadworks_window_deps INTERFACE)
target_include_directories(roadworks_window_deps SYSTEM INTERFACE ${ROADWORKS_WEB_SDL_INCLUDE}
  ${ROADWORKS_WEB_MIXER_INCLUDE} ${ROADWORKS_WEB_IMGUI_INCLUDE} ${ROADWORKS_WEB_IMGUI_BACKENDS}
  ${host_headers})
target_link_libraries(roadworks_window_deps INTERFACE ${ROADWORKS_WEB_IMGUI} ${ROADWORKS_WEB_MIXER}
  ${ROADWORKS_WEB_SDL} roadworks_web_stb)
# WebGL 2 and nothing older; the whole of ES 3.0's client-side API.
target_link_options(roadworks_window_deps INTERFACE -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)
