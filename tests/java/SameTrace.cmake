# Plays one script with the desktop program (its in-process Java host) and
# with the Java launcher, and requires both to pass with the same trace, line
# for line: the Java path changes nothing the game does.
#   cmake -DPROGRAM=... -DLAUNCHER=... -DSCRIPT=... -DWORK=... -P SameTrace.cmake
foreach(run desktop java)
  if(run STREQUAL "desktop")
    set(command ${PROGRAM} --java-host)
  else()
    set(command ${LAUNCHER})
  endif()
  execute_process(COMMAND ${command} --headless --lang en --fresh-data --script ${SCRIPT}
      --data-dir ${WORK}/${run}-data --trace ${WORK}/${run}.jsonl
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run} run ended with ${rc}:\n${out}${err}")
  endif()
endforeach()
file(STRINGS ${WORK}/desktop.jsonl desktop_lines)
file(STRINGS ${WORK}/java.jsonl java_lines)
list(LENGTH desktop_lines n_desktop)
list(LENGTH java_lines n_java)
if(NOT n_desktop EQUAL n_java)
  message(FATAL_ERROR "the traces differ in length: desktop ${n_desktop} lines, java ${n_java}")
endif()
math(EXPR last "${n_desktop} - 1")
foreach(i RANGE ${last})
  list(GET desktop_lines ${i} a)
  list(GET java_lines ${i} b)
  if(NOT a STREQUAL b)
    math(EXPR line "${i} + 1")
    message(FATAL_ERROR "the traces differ at line ${line}:\n  desktop: ${a}\n  java:    ${b}")
  endif()
endforeach()
message(STATUS "${n_desktop} trace lines alike")
