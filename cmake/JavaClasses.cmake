# mirthwick_java_classes(<target> <class folder> SOURCES <files...> [JAVAC_FLAGS <flags...>] [JAR <file>])
# Compiles the Java sources (relative to the calling folder) with javac into
# <class folder>, a class path of its own, rebuilt whole when a source changes
# so no class of a removed source lingers; with JAR, also packs the classes
# into that jar (what is installed). <target> is built by default.
function(mirthwick_java_classes target out_dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "JAR" "SOURCES;JAVAC_FLAGS")
  set(jar_command)
  set(outputs ${out_dir}/.stamp)
  if(arg_JAR)
    # A fixed date, so the same classes give the same jar.
    set(jar_command COMMAND ${Java_JAR_EXECUTABLE} --create --date=2000-01-01T00:00:02Z --file ${arg_JAR}
      -C ${out_dir} .)
    list(APPEND outputs ${arg_JAR})
  endif()
  set(sources ${arg_SOURCES})
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 ${arg_JAVAC_FLAGS} -d ${out_dir} ${sources}
    ${jar_command}
    COMMAND ${CMAKE_COMMAND} -E touch ${out_dir}/.stamp
    DEPENDS ${sources}
    COMMENT "Compiling the Java classes of ${target}")
  add_custom_target(${target} ALL DEPENDS ${out_dir}/.stamp)
endfunction()
