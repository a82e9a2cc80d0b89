# The WebAssembly build (Emscripten): included by the top CMakeLists.txt when
# the toolchain is Emscripten's, instead of the desktop targets.
#
#   emcmake cmake -S . -B build-web -DMIRTHWICK_WEB_LIBS=<prefix> -DMIRTHWICK_WEB_SITE=<folder>
#
# MIRTHWICK_WEB_LIBS is the prefix scripts/web-libs.sh built (SDL2 and its
# satellites, freetype, tinyxml2, jsoncpp, googletest, fmt, fast_float, zlib); the
# libraries are linked by their full paths, never through Emscripten's ports
# (they download). The target `web_site` writes the page into
# MIRTHWICK_WEB_SITE.
set(MIRTHWICK_WEB_LIBS "" CACHE PATH "Prefix of the libraries built by scripts/web-libs.sh")
set(MIRTHWICK_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Folder the page is written to")
if(NOT EXISTS "${MIRTHWICK_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "MIRTHWICK_WEB_LIBS (${MIRTHWICK_WEB_LIBS}) holds no libraries: run scripts/web-libs.sh")
endif()
set(WEB_LIBS "${MIRTHWICK_WEB_LIBS}")

find_program(MIRTHWICK_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)

add_compile_options(-O2 -Wall -Wextra)
if(MIRTHWICK_WERROR)
  add_compile_options(-Werror)
endif()
# The libraries under the names the engine and the game link on the
# desktop, so both folders' source lists serve the web build as they are.
# mw_web_library(NAME [INCLUDES dir...] [LIBS archive...]): include/ is always there.
function(mw_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDES;LIBS")
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} INTERFACE "${WEB_LIBS}/include" ${arg_INCLUDES})
  target_link_libraries(${name} INTERFACE ${arg_LIBS})
endfunction()
mw_web_library(PkgConfig::SDL2 INCLUDES "${WEB_LIBS}/include/SDL2"
  LIBS "${WEB_LIBS}/lib/libSDL2_ttf.a" "${WEB_LIBS}/lib/libfreetype.a" "${WEB_LIBS}/lib/libSDL2_mixer.a"
       "${WEB_LIBS}/lib/libSDL2_image.a" "${WEB_LIBS}/lib/libSDL2.a")
mw_web_library(PkgConfig::TINYXML2 LIBS "${WEB_LIBS}/lib/libtinyxml2.a")
mw_web_library(PkgConfig::JSONCPP LIBS "${WEB_LIBS}/lib/libjsoncpp.a")
mw_web_library(fmt::fmt LIBS "${WEB_LIBS}/lib/libfmt.a")
mw_web_library(ZLIB::ZLIB LIBS "${WEB_LIBS}/lib/libz.a")
mw_web_library(FastFloat::fast_float)
# utfcpp is headers only, the same for every target: Debian's, where it is
# installed (its own folder, so no other system header is reached).
add_library(utf8cpp INTERFACE IMPORTED)
set_target_properties(utf8cpp PROPERTIES INTERFACE_INCLUDE_DIRECTORIES /usr/include/utf8cpp)
mw_web_library(GTest::gtest LIBS "${WEB_LIBS}/lib/libgtest.a")
mw_web_library(GTest::gmock LIBS "${WEB_LIBS}/lib/libgmock.a" "${WEB_LIBS}/lib/libgtest.a")
add_library(Threads::Threads INTERFACE IMPORTED)  # no threads in the page

add_subdirectory(engine)
add_subdirectory(Classes)

# The host: the desktop's session, script driver and trace, the page's loop.
set(WEB_HOST_SOURCES
  ${CMAKE_SOURCE_DIR}/desktop/AnalyticsConfig.cpp ${CMAKE_SOURCE_DIR}/desktop/GameSession.cpp
  ${CMAKE_SOURCE_DIR}/desktop/HostNotice.cpp
  ${CMAKE_SOURCE_DIR}/desktop/SceneQuery.cpp ${CMAKE_SOURCE_DIR}/desktop/Script.cpp
  ${CMAKE_SOURCE_DIR}/desktop/ScriptDriver.cpp ${CMAKE_SOURCE_DIR}/desktop/TraceRecorder.cpp
  ${CMAKE_SOURCE_DIR}/web/host/WebGame.cpp ${CMAKE_SOURCE_DIR}/web/host/WebLazyMusic.cpp
  ${CMAKE_SOURCE_DIR}/web/host/WebOptions.cpp)
add_library(mirthwick_web_host STATIC ${WEB_HOST_SOURCES})
target_include_directories(mirthwick_web_host PUBLIC ${CMAKE_SOURCE_DIR}/desktop ${CMAKE_SOURCE_DIR}/web/host)
target_compile_definitions(mirthwick_web_host PUBLIC MIRTHWICK_HOST_CLASSPATH="")
target_link_libraries(mirthwick_web_host PUBLIC mirthwick_game PkgConfig::SDL2)

# Fonts: the Latin face and the CJK face cut down to what the game's texts use.
set(WEB_FONTS_DIR ${CMAKE_BINARY_DIR}/fonts)
include(${CMAKE_SOURCE_DIR}/cmake/BundledFonts.cmake)
mirthwick_bundled_fonts(web_fonts ${WEB_FONTS_DIR})

# SDL's audio calls these from JavaScript; without them opening audio throws.
# A response file keeps their "$" away from make and the shell.
file(WRITE ${CMAKE_BINARY_DIR}/audio-functions.rsp
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
set(WEB_LINK_FLAGS
  -O2 -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144 -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -lidbfs.js
  "@${CMAKE_BINARY_DIR}/audio-functions.rsp"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"UTF8ToString\",\"stringToUTF8\",\"lengthBytesUTF8\",\"ccall\",\"addRunDependency\",\"removeRunDependency\"]")

# The packaged data, smaller for the download (scripts/web-pack-assets.py):
# pictures through pngquant or optipng, the music tracks beside the package
# (fetched as the game first plays each).
find_program(MIRTHWICK_PNGQUANT pngquant NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(MIRTHWICK_OPTIPNG optipng NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/data/*)
set(WEB_ASSETS_DIR ${CMAKE_BINARY_DIR}/web-assets)
set(WEB_MUSIC_DIR ${CMAKE_BINARY_DIR}/web-music)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/web-assets.stamp
  COMMAND ${MIRTHWICK_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web-pack-assets.py ${CMAKE_SOURCE_DIR}/assets/data
          ${WEB_ASSETS_DIR} ${WEB_MUSIC_DIR} ${CMAKE_BINARY_DIR}/png-cache ${MIRTHWICK_PNGQUANT} ${MIRTHWICK_OPTIPNG}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/web-assets.stamp
  DEPENDS ${WEB_ASSET_FILES} ${CMAKE_SOURCE_DIR}/scripts/web-pack-assets.py
  COMMENT "Packing the game's data for the page")
add_custom_target(web_assets DEPENDS ${CMAKE_BINARY_DIR}/web-assets.stamp)

add_executable(mirthwick ${CMAKE_SOURCE_DIR}/web/host/WebMain.cpp)
target_link_libraries(mirthwick PRIVATE mirthwick_web_host)
target_link_options(mirthwick PRIVATE ${WEB_LINK_FLAGS} -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\",\"_mirthwick_back\",\"_mirthwick_stop\",\"_mirthwick_state\",\"_mirthwick_bone_on_page\"]"
  "SHELL:--preload-file ${WEB_ASSETS_DIR}@/assets"
  "SHELL:--preload-file ${WEB_FONTS_DIR}@/fonts")
set_target_properties(mirthwick PROPERTIES SUFFIX ".js")
add_dependencies(mirthwick web_fonts web_assets)
# Relink when the packaged data changes.
set_property(TARGET mirthwick APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/web-assets.stamp
  ${WEB_FONTS_DIR}/sans.ttf ${WEB_FONTS_DIR}/cjk.otf)

# The page: our own files beside the game (Emscripten's page writer is not used).
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MIRTHWICK_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE_FILES} ${MIRTHWICK_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:mirthwick>/mirthwick.js $<TARGET_FILE_DIR:mirthwick>/mirthwick.wasm
          $<TARGET_FILE_DIR:mirthwick>/mirthwick.data ${MIRTHWICK_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MIRTHWICK_WEB_SITE}/music
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${WEB_MUSIC_DIR} ${MIRTHWICK_WEB_SITE}/music
  COMMAND ${MIRTHWICK_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web-icon.py 192 ${MIRTHWICK_WEB_SITE}/icon-192.png
  COMMAND ${MIRTHWICK_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web-icon.py 512 ${MIRTHWICK_WEB_SITE}/icon-512.png
  COMMAND ${MIRTHWICK_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web-site-version.py ${MIRTHWICK_WEB_SITE}
  DEPENDS mirthwick ${WEB_PAGE_FILES}
  COMMENT "Writing the page into ${MIRTHWICK_WEB_SITE}")

include(${CMAKE_SOURCE_DIR}/web/WebTests.cmake OPTIONAL)
