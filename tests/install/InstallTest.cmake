# The installed program works from its prefix alone: installs the build into a
# fresh prefix, moves the whole prefix elsewhere (nothing may point back into
# the build or source tree), then runs the installed program there.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -DSANITIZE=ON/OFF -DSCRIPT=... -P InstallTest.cmake

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/staged
  OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT (rc EQUAL 0))
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
file(RENAME ${WORK_DIR}/staged ${WORK_DIR}/prefix)
set(prefix ${WORK_DIR}/prefix)

foreach(f games/mirthwick share/applications/mirthwick.desktop share/icons/hicolor/256x256/apps/mirthwick.png
    share/mirthwick/data/info_en.plist share/mirthwick/demo/00_title.mws
    share/mirthwick/java/mirthwick-host.jar share/mirthwick/java/mirthwick-launcher.jar)
  if(NOT (EXISTS ${prefix}/${f}))
  message(FATAL_ERROR "not installed: ${f}")
endif()
endforeach()

execute_process(COMMAND ${prefix}/games/mirthwick --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT (rc EQUAL 0))
  message(FATAL_ERROR "--version failed (${rc})")
endif()
if(NOT (out STREQUAL "mirthwick ${VERSION}\n"))
  message(FATAL_ERROR "--version printed '${out}', not 'mirthwick ${VERSION}'")
endif()

# Its own data, not the build's: --help names the default assets folder.
execute_process(COMMAND ${prefix}/games/mirthwick --help OUTPUT_VARIABLE out RESULT_VARIABLE rc)
string(FIND "${out}" "(default ${prefix}/share/mirthwick/data)" at)
if(NOT (rc EQUAL 0 AND at GREATER -1))
  message(FATAL_ERROR "the installed program's default assets are not ${prefix}/share/mirthwick/data:\n${out}")
endif()
execute_process(COMMAND ${prefix}/games/mirthwick --check-assets OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT (rc EQUAL 0))
  message(FATAL_ERROR "the installed program does not find its data: ${err}")
endif()

# Progress goes to the XDG data folder, by default under the home folder.
set(home ${WORK_DIR}/home)
file(MAKE_DIRECTORY ${home})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=XDG_DATA_HOME HOME=${home}
    ${prefix}/games/mirthwick --headless --script ${SCRIPT} --screenshots ${WORK_DIR}/shots
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT (rc EQUAL 0))
  message(FATAL_ERROR "the installed program failed the script (${rc}): ${out}${err}")
endif()
file(GLOB stored ${home}/.local/share/mirthwick/*)
if(NOT (stored))
  message(FATAL_ERROR "nothing stored in ${home}/.local/share/mirthwick")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY XDG_DATA_HOME=${WORK_DIR}/xdg HOME=${home}
    ${prefix}/games/mirthwick --headless
  OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT (rc EQUAL 0))
  message(FATAL_ERROR "the installed program failed to start (${rc}): ${err}")
endif()
file(GLOB stored ${WORK_DIR}/xdg/mirthwick/*)
if(NOT (stored))
  message(FATAL_ERROR "nothing stored in \$XDG_DATA_HOME/mirthwick")
endif()

# The installed Java launcher finds its library and classes from its own folder
# too (a sanitizer build's library cannot be loaded by a plain java process).
if(NOT SANITIZE)
  execute_process(COMMAND ${prefix}/games/mirthwick-java --version OUTPUT_VARIABLE out ERROR_VARIABLE err
    RESULT_VARIABLE rc)
  if(NOT (rc EQUAL 0 AND out STREQUAL "mirthwick ${VERSION}\n"))
    message(FATAL_ERROR "the installed mirthwick-java --version gave ${rc}: ${out}${err}")
  endif()
endif()

# Without a Java runtime the installed launcher says what it needs, once, and
# exits 1; the native program above needed none.
if(NOT SANITIZE)
  set(bare_path ${WORK_DIR}/no-java-bin)
  file(MAKE_DIRECTORY ${bare_path})
  foreach(tool dirname readlink)
    find_program(tool_path_${tool} ${tool} REQUIRED)
    file(CREATE_LINK ${tool_path_${tool}} ${bare_path}/${tool} SYMBOLIC)
  endforeach()
  find_program(sh_path sh REQUIRED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${bare_path} ${sh_path} ${prefix}/games/mirthwick-java --version
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(FIND "${err}" "mirthwick-java: no Java runtime" at)
  if(NOT (rc EQUAL 1 AND at EQUAL 0))
    message(FATAL_ERROR "mirthwick-java without a Java runtime gave ${rc}: ${out}${err}")
  endif()
endif()
