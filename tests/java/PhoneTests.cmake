# Tests of the phone profile's library (included by jni/PhoneBuild.cmake): what
# it needs from the system, and the phone-style Java host driving it.
find_program(MIRTHWICK_READELF readelf REQUIRED)
add_test(NAME phone.needed
  COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:mirthwick_shared> -DREADELF=${MIRTHWICK_READELF}
    -P ${CMAKE_SOURCE_DIR}/tests/java/PhoneNeeds.cmake)

if(NOT Java_JAVAC_EXECUTABLE)
  message(FATAL_ERROR "the phone profile's tests need a JDK (javac): install one, or -DBUILD_TESTING=OFF")
endif()
include(cmake/JavaClasses.cmake)
set(PHONE_CLASSES ${CMAKE_BINARY_DIR}/tests/java)
mirthwick_java_classes(mirthwick_phone_host_lib ${PHONE_CLASSES}/phone-lib SOURCES
  host/lib/com/quorvane/mirthwick/lib/MirthwickAssets.java
  host/lib/com/quorvane/mirthwick/lib/MirthwickHost.java
  host/lib/com/quorvane/mirthwick/lib/MirthwickHttp.java
  host/lib/com/quorvane/mirthwick/lib/MirthwickRenderer.java
  JAVAC_FLAGS -Xlint:all -Werror)
mirthwick_java_classes(mirthwick_phone_host_test ${PHONE_CLASSES}/phone JAVAC_FLAGS -cp ${PHONE_CLASSES}/phone-lib
  SOURCES tests/java/phone/mirthwick/tests/PhoneHostTest.java)
add_dependencies(mirthwick_phone_host_test mirthwick_phone_host_lib)

set(PHONE_TEST_CLASSPATH ${PHONE_CLASSES}/phone-lib:${PHONE_CLASSES}/phone)
# The packaged files as an app has them: the game's data with the cut-down
# fonts under fonts/ (the test's reader serves both).
set(PHONE_ASSETS ${CMAKE_SOURCE_DIR}/assets/data:${CMAKE_BINARY_DIR}/fonts)
add_test(NAME phone.play
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${CMAKE_COMMAND}
    -DJAVA=${Java_JAVA_EXECUTABLE} -DCLASSPATH=${PHONE_TEST_CLASSPATH} -DLIBDIR=${CMAKE_BINARY_DIR}
    -DASSETS=${PHONE_ASSETS} -DWORK=${CMAKE_BINARY_DIR}/phone-tests/play
    -P ${CMAKE_SOURCE_DIR}/tests/java/PhoneHost.cmake)
foreach(seed 1 2 3)
  add_test(NAME phone.threads.${seed}
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY
      ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.library.path=${CMAKE_BINARY_DIR} -cp ${PHONE_TEST_CLASSPATH}
      mirthwick.tests.PhoneHostTest threads ${PHONE_ASSETS} ${CMAKE_BINARY_DIR}/phone-tests/threads-${seed} ${seed} 3)
  set_tests_properties(phone.threads.${seed} PROPERTIES WORKING_DIRECTORY / TIMEOUT 120)
endforeach()
set_tests_properties(phone.play PROPERTIES TIMEOUT 120)
# Level 1's sun on 16:9, 4:3 and 21:9 surfaces.
add_test(NAME phone.round
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY
    ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.library.path=${CMAKE_BINARY_DIR} -cp ${PHONE_TEST_CLASSPATH}
    mirthwick.tests.PhoneHostTest round ${PHONE_ASSETS} ${CMAKE_BINARY_DIR}/phone-tests/round)
set_tests_properties(phone.round PROPERTIES WORKING_DIRECTORY / TIMEOUT 120)
