# Runs one command and requires its exit status and a pattern in its output
# (stdout and stderr together).
#   cmake -DPROGRAM=... "-DARGS=a|b|c" -DSTATUS=N -DPATTERN=regex -P ExpectExit.cmake
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${arguments} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT rc STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${rc}, wanted ${STATUS}:\n${all}")
endif()
if(NOT all MATCHES "${PATTERN}")
  message(FATAL_ERROR "no match for /${PATTERN}/ in:\n${all}")
endif()
