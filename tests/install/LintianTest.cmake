# The .deb by Debian's conventions: builds the package from this build tree
# (cpack -G DEB) and runs lintian on it; any error fails, warnings are printed.
# Skipped ("lintian is not installed") without lintian.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCPACK=... -DLINTIAN=... -P LintianTest.cmake
if(NOT LINTIAN)
  message("lintian is not installed: the package check is skipped")
  return()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CPACK} -G DEB -B ${WORK_DIR} --config ${BUILD_DIR}/CPackConfig.cmake
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT (rc EQUAL 0))
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}${err}")
endif()
file(GLOB debs ${WORK_DIR}/*.deb)
if(NOT debs)
  message(FATAL_ERROR "cpack made no .deb in ${WORK_DIR}")
endif()
execute_process(COMMAND ${LINTIAN} --allow-root --fail-on error --no-tag-display-limit ${debs}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("lintian ${debs}:\n${out}${err}")
if(NOT (rc EQUAL 0))
  message(FATAL_ERROR "lintian reports errors (${rc})")
endif()
