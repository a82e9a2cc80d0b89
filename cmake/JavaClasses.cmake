# mirthwick_java_classes(<target> <class folder> SOURCES <files...> [JAVAC_FLAGS <flags...>])
# Compiles the Java sources (relative to the calling folder) with javac into
# <class folder>, a class path of its own, rebuilt whole when a source changes
# so no class of a removed source lingers. <target> is built by default.
function(mirthwick_java_classes target out_dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;JAVAC_FLAGS")
  set(sources ${arg_SOURCES})
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_custom_command(OUTPUT ${out_dir}/.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 ${arg_JAVAC_FLAGS} -d ${out_dir} ${sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${out_dir}/.stamp
    DEPENDS ${sources}
    COMMENT "Compiling the Java classes of ${target}")
  add_custom_target(${target} ALL DEPENDS ${out_dir}/.stamp)
endfunction()
