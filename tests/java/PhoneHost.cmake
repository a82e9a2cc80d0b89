# The phone-style host's play run between two desktop runs on its data folder:
# the first stores progress and coins, the phone host (run from /) quits and
# relaunches the game, the last expects the same progress and coins. Without
# PROGRAM (the phone profile's build has no desktop program) the play run alone.
#   cmake [-DPROGRAM=... -DSCRIPTS=...] -DJAVA=... -DCLASSPATH=... -DLIBDIR=... -DASSETS=... -DWORK=... -P PhoneHost.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(data ${WORK}/data)
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what}: status ${status}\n${out}${err}")
  endif()
  message("${out}${err}")
endfunction()
if(PROGRAM)
  run("storing progress" ${PROGRAM} --headless --lang en --fresh-data --data-dir ${data}
  --script ${SCRIPTS}/phone_progress_set.mws)
endif()
set(java_env)
if(JAVA_ENVIRONMENT)
  set(java_env ${CMAKE_COMMAND} -E env ${JAVA_ENVIRONMENT})
endif()
execute_process(COMMAND ${java_env} ${JAVA} -Xcheck:jni -Djava.library.path=${LIBDIR} -cp ${CLASSPATH}
    mirthwick.tests.PhoneHostTest play ${ASSETS} ${data}
  WORKING_DIRECTORY / RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "phone host: status ${status}\n${out}${err}")
endif()
message("${out}${err}")
if(EXISTS /UserDefault.kv)
  message(FATAL_ERROR "the phone host wrote /UserDefault.kv: it used the working directory")
endif()
if(PROGRAM)
  run("checking progress" ${PROGRAM} --headless --lang en --data-dir ${data} --script ${SCRIPTS}/phone_progress_kept.mws)
endif()
