# The phone profile (-DMIRTHWICK_PHONE=ON): only libmirthwick.so, as a phone's
# Java host loads it, without the desktop's parts. Included by the top
# CMakeLists.txt instead of the desktop targets.
#   - the engine, the game and the natives of jni/; no desktop/ (program,
#     launcher, script driver) and no launcher natives;
#   - no fontconfig: the fonts are packaged with the game's files (the target
#     mirthwick_phone_fonts writes them to <build>/fonts; an app puts them in
#     its assets under fonts/), found as the browser build finds its own;
#   - no libcurl: HTTP goes through the Java host (host/lib's MirthwickHttp);
#   - JNI headers only (the NDK's jni.h, or the JDK's here), no libjvm: the
#     Java process that loads the library brings its VM;
#   - the SDL family, tinyxml2, jsoncpp, {fmt}, fast_float, utf8cpp and zlib
#     as found (pkg-config and find_package; an Android build points them at
#     the NDK builds of their sources, see docs/android.md).
# With BUILD_TESTING, the phone-style Java host's tests and a check of what
# the library needs (tests/java/PhoneTests.cmake).
set(MIRTHWICK_JAVA ON)

# jni.h: on Android the NDK's sysroot has it on the default include path.
add_library(JNI::JNI INTERFACE IMPORTED)
if(NOT ANDROID)
  find_package(Java COMPONENTS Development)
  if(Java_JAVAC_EXECUTABLE AND NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" _mw_javac)
    get_filename_component(_mw_jdk_bin "${_mw_javac}" DIRECTORY)
    get_filename_component(JAVA_HOME "${_mw_jdk_bin}" DIRECTORY)
  endif()
  find_path(MIRTHWICK_JNI_INCLUDE jni.h HINTS ${JAVA_HOME}/include $ENV{JAVA_HOME}/include REQUIRED)
  find_path(MIRTHWICK_JNI_MD_INCLUDE jni_md.h HINTS ${MIRTHWICK_JNI_INCLUDE}/linux REQUIRED)
  set_target_properties(JNI::JNI PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${MIRTHWICK_JNI_INCLUDE};${MIRTHWICK_JNI_MD_INCLUDE}")
endif()

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer SDL2_ttf)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
find_package(fmt REQUIRED)
find_package(FastFloat REQUIRED)
find_package(utf8cpp REQUIRED)
find_package(ZLIB REQUIRED)
include(cmake/UnityGroups.cmake)

add_subdirectory(engine)
add_subdirectory(Classes)

# libmirthwick.so: the game and its natives; the version script exports only
# JNI_OnLoad and the renderer's natives.
add_library(mirthwick_shared SHARED jni/OnLoad.cpp)
set_target_properties(mirthwick_shared PROPERTIES OUTPUT_NAME mirthwick
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/jni/libmirthwick.map)
target_link_libraries(mirthwick_shared PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,mirthwick_game>")
target_link_options(mirthwick_shared PRIVATE "LINKER:--version-script=${CMAKE_SOURCE_DIR}/jni/libmirthwick.map"
  "LINKER:--as-needed")

include(cmake/BundledFonts.cmake)
mirthwick_bundled_fonts(mirthwick_phone_fonts ${CMAKE_BINARY_DIR}/fonts)

if(BUILD_TESTING)
  enable_testing()
  include(tests/java/PhoneTests.cmake)
endif()
