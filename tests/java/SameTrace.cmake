# Plays one script with the desktop program's own host, with the desktop
# program and its in-process Java host (--java-host), and with the Java
# launcher, and requires all three to pass with the same trace, line for line:
# neither the host nor the Java path changes anything the game does or asks.
#   cmake -DPROGRAM=... -DLAUNCHER=... -DSCRIPT=... -DWORK=... -P SameTrace.cmake
foreach(run own desktop java)
  if(run STREQUAL "own")
    set(command ${PROGRAM})
  elseif(run STREQUAL "desktop")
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
file(STRINGS ${WORK}/java.jsonl java_lines)
list(LENGTH java_lines n_java)
foreach(run own desktop)
  file(STRINGS ${WORK}/${run}.jsonl run_lines)
  list(LENGTH run_lines n_run)
  if(NOT n_run EQUAL n_java)
    message(FATAL_ERROR "the traces differ in length: ${run} ${n_run} lines, java ${n_java}")
  endif()
  math(EXPR last "${n_run} - 1")
  foreach(i RANGE ${last})
    list(GET run_lines ${i} a)
    list(GET java_lines ${i} b)
    if(NOT a STREQUAL b)
      math(EXPR line "${i} + 1")
      message(FATAL_ERROR "the traces differ at line ${line}:\n  ${run}: ${a}\n  java: ${b}")
    endif()
  endforeach()
endforeach()
message(STATUS "${n_java} trace lines alike")
