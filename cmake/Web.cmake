# The browser build (make web, docs/WEB.md): emscripten's toolchain, the libraries that
# tools/web/build-libs.sh built into DISCUP_WEB_PREFIX, and the page in build-web/site/.
# Included by CMakeLists.txt before it looks for the libraries; discup_web_site() makes the page.
if(NOT DISCUP_WEB_PREFIX)
  message(FATAL_ERROR "The web build needs DISCUP_WEB_PREFIX, the libraries' folder (make web sets it)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${DISCUP_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${DISCUP_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${DISCUP_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The header-only libraries (linked into the prefix's include folder) as the packages name them.
set(DISCUP_WEB_CONFIGS ${PROJECT_BINARY_DIR}/web-configs)
file(WRITE ${DISCUP_WEB_CONFIGS}/glm/glmConfig.cmake
     "add_library(glm::glm INTERFACE IMPORTED)\n"
     "set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${DISCUP_WEB_PREFIX}/include)\n")
file(WRITE ${DISCUP_WEB_CONFIGS}/nlohmann_json/nlohmann_jsonConfig.cmake
     "add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
     "set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${DISCUP_WEB_PREFIX}/include)\n")
set(glm_DIR ${DISCUP_WEB_CONFIGS}/glm)
# stb's headers too, without the rest of the machine's /usr/include.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/web-include)
file(CREATE_LINK /usr/include/stb ${PROJECT_BINARY_DIR}/web-include/stb SYMBOLIC)
include_directories(SYSTEM ${PROJECT_BINARY_DIR}/web-include)
set(nlohmann_json_DIR ${DISCUP_WEB_CONFIGS}/nlohmann_json)

# Ours, not the one of emscripten's own SDL port (which it would fetch from the internet).
set(SDL2_DIR ${DISCUP_WEB_PREFIX}/lib/cmake/SDL2)
set(box2d_DIR ${DISCUP_WEB_PREFIX}/lib/cmake/box2d)
find_package(SDL2 REQUIRED CONFIG)
# SDL2_ttf with the FreeType and HarfBuzz it was built with, linked as files.
add_library(discup_web_ttf INTERFACE)
target_include_directories(discup_web_ttf INTERFACE ${DISCUP_WEB_PREFIX}/include/SDL2)
target_link_libraries(discup_web_ttf INTERFACE ${DISCUP_WEB_PREFIX}/lib/libSDL2_ttf.a
                      ${DISCUP_WEB_PREFIX}/lib/libharfbuzz.a ${DISCUP_WEB_PREFIX}/lib/libfreetype.a SDL2::SDL2-static)
# One thread and WebGL 2 through OpenGL ES 3's header; emscripten's libc++ 13 gets the few C++20
# names the game uses from platform/web/compat.
set(DISCUP_GL_LIBRARIES SDL2::SDL2-static discup_web_ttf)
set(DISCUP_FONT "/fonts/DejaVuSans-Bold.ttf")
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/platform/web/compat)
add_compile_definitions(DISCUP_GLES3_DIRECT)
# The desktop's GL driver loader keeps fields that only Linux uses.
add_compile_options(-sUSE_SDL=0 -Wno-deprecated-experimental-coroutine -Wno-unused-private-field
                    -Wno-dollar-in-identifier-extension)  # EM_ASM names its arguments $0, $1

# The page: the game, its shipped files and the font packed beside it, and index.html.
function(discup_web_site)
  set(site ${PROJECT_BINARY_DIR}/site)
  target_sources(discup_window PRIVATE platform/web/BrowserPage.cpp)
  add_executable(discup app/main.cpp)
  target_link_libraries(discup PRIVATE discup_app discup_window)
  set_target_properties(discup PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} OUTPUT_NAME discup SUFFIX ".js")
  file(WRITE ${PROJECT_BINARY_DIR}/web-library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set(font_file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  target_link_options(discup PRIVATE
    -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -lidbfs.js
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_discup_dump_state,_discup_page_point
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS,IDBFS
    # What SDL's web audio calls from its JavaScript, which emscripten adds only for its own SDL.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/web-library-functions.json
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/resources@/resources"
    "SHELL:--preload-file ${font_file}@${DISCUP_FONT}"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/platform/web/pre.js")
  set_property(TARGET discup APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/pre.js)
  file(GLOB_RECURSE resources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*)
  set_property(TARGET discup APPEND PROPERTY LINK_DEPENDS ${resources})
  add_custom_command(TARGET discup POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/platform/web/index.html ${site}/index.html)
endfunction()
