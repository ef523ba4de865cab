# The browser's game (included from src/app/CMakeLists.txt with ROADWORKS_WEB):
# roadworks.js, roadworks.wasm, roadworks.worker.js and roadworks.data, the
# data file that holds the content at /content and the typeface where the
# desktop finds it. web/index.html loads them.
file(GLOB web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/web/*.cpp)
add_executable(roadworks ${web_sources})
target_link_libraries(roadworks PRIVATE app_window app_walkthrough roadworks_warnings)
# EM_ASM's JavaScript names its arguments $0, $1.
target_compile_options(roadworks PRIVATE -Wno-dollar-in-identifier-extension)

set(ROADWORKS_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
  "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf, packed into the data file")
set(font_files)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${ROADWORKS_WEB_FONT_DIR}/${font})
    message(FATAL_ERROR "${ROADWORKS_WEB_FONT_DIR}/${font} is missing (fonts-dejavu-core)")
  endif()
  list(APPEND font_files ${ROADWORKS_WEB_FONT_DIR}/${font})
endforeach()
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
# The data file is remade when the content changes.
set_property(TARGET roadworks APPEND PROPERTY LINK_DEPENDS ${content_files} ${font_files})

target_link_options(roadworks PRIVATE
  # The ad network's callback thread and the analytics checks start threads
  # while the game runs; workers made beforehand start them at once.
  -sPTHREAD_POOL_SIZE=6
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -Wno-pthreads-mem-growth
  -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_roadworks_command,_roadworks_frames_drawn,_roadworks_web_page_hide,_roadworks_storage_saves,_roadworks_web_storage_loaded,_roadworks_web_storage_saved
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS
  # SDL2's Web Audio code calls these from its JavaScript (listed in a file:
  # their names begin with a dollar sign, which no build file quotes well).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web-sdl-audio-funcs.json
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${ROADWORKS_WEB_FONT_DIR}/DejaVuSans.ttf@${ROADWORKS_WEB_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${ROADWORKS_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@${ROADWORKS_WEB_FONT_DIR}/DejaVuSans-Bold.ttf")
# The page's files at the top of the build folder, beside index.html.
set_target_properties(roadworks PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
