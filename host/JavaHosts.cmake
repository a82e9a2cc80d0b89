# The Java hosts of a build with the JDK (MIRTHWICK_JAVA): the library a Java
# process loads and the launcher script, for the build tree and the installed one.

# libmirthwick.so: what a Java host loads with System.loadLibrary("mirthwick").
# Engine, game and native entries in one library; the version script exports
# only JNI_OnLoad and the renderer's natives. The desktop launcher's natives
# (desktop/JavaLauncher.cpp, a direct source so its registration is linked in)
# are bound with RegisterNatives and export nothing. libjvm stays out: the
# Java process that loads the library brings its own VM.
add_library(mirthwick_shared SHARED desktop/JavaLauncher.cpp)
set_target_properties(mirthwick_shared PROPERTIES OUTPUT_NAME mirthwick
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/jni/libmirthwick.map)
# The desktop archive goes in as a file: its objects are taken as the launcher
# needs them, without its JVM-starting link dependency.
target_include_directories(mirthwick_shared PRIVATE desktop)
target_link_libraries(mirthwick_shared PRIVATE $<TARGET_FILE:mirthwick_desktop>
  "$<LINK_LIBRARY:WHOLE_ARCHIVE,mirthwick_game>")
target_link_options(mirthwick_shared PRIVATE "LINKER:--version-script=${CMAKE_SOURCE_DIR}/jni/libmirthwick.map")
add_dependencies(mirthwick_shared mirthwick_desktop mirthwick_host_lib mirthwick_host_desktop)

# A sanitizer build's library needs the sanitizer runtimes loaded before the
# JVM, and the JVM's own allocations are no leaks of ours: every Java process
# of such a build (the launcher script, the Java tests) runs with this
# environment. Empty in other builds.
set(MIRTHWICK_JAVA_ENVIRONMENT)
set(MIRTHWICK_JAVA_SCRIPT_SETUP "")
if(MIRTHWICK_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE _mw_asan OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so
    OUTPUT_VARIABLE _mw_ubsan OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(MIRTHWICK_JAVA_ENVIRONMENT "LD_PRELOAD=${_mw_asan} ${_mw_ubsan}"
    "ASAN_OPTIONS=detect_leaks=0:handle_segv=0")
  set(MIRTHWICK_JAVA_SCRIPT_SETUP "LD_PRELOAD=\"${_mw_asan} ${_mw_ubsan}\${LD_PRELOAD:+ \$LD_PRELOAD}\"; export LD_PRELOAD
ASAN_OPTIONS=\"\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}detect_leaks=0:handle_segv=0\"; export ASAN_OPTIONS")
endif()

# mirthwick-java: the launcher script beside `mirthwick`, for the build tree and
# for the installed tree. It finds the library and the classes from its own
# folder, so either tree can be moved as a whole.
set(MIRTHWICK_JAVA_EXECUTABLE ${Java_JAVA_EXECUTABLE})
file(RELATIVE_PATH MIRTHWICK_JAVA_LIBRARY_REL ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR})
file(RELATIVE_PATH MIRTHWICK_JAVA_CLASSES_REL ${CMAKE_BINARY_DIR} ${MIRTHWICK_BUILD_SHARE_DIR}/java)
configure_file(host/mirthwick-java.in ${CMAKE_BINARY_DIR}/mirthwick-java @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(MIRTHWICK_JAVA_EXECUTABLE java)
file(RELATIVE_PATH MIRTHWICK_JAVA_LIBRARY_REL ${MIRTHWICK_INSTALL_FULL_GAMESDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/mirthwick)
file(RELATIVE_PATH MIRTHWICK_JAVA_CLASSES_REL ${MIRTHWICK_INSTALL_FULL_GAMESDIR} ${CMAKE_INSTALL_FULL_DATADIR}/mirthwick/java)
set(MIRTHWICK_JAVA_SCRIPT_SETUP "")
configure_file(host/mirthwick-java.in ${CMAKE_BINARY_DIR}/install/mirthwick-java @ONLY)
install(TARGETS mirthwick_shared LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/mirthwick)
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/mirthwick-java DESTINATION ${MIRTHWICK_INSTALL_GAMESDIR})
# The launcher's manual page is installed with the program's (packaging/).
install(FILES ${MIRTHWICK_BUILD_SHARE_DIR}/java/mirthwick-launcher.jar ${MIRTHWICK_BUILD_SHARE_DIR}/java/mirthwick-host.jar
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mirthwick/java)

