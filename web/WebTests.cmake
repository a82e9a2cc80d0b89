# The game's own unit suites compiled to WebAssembly and run under node, so
# the web build's logic is tested, not only its page: the store and number
# text, the parsers, the game rules over the packaged data. Suites that need
# a JVM, fork, a loopback server, fontconfig or X are the desktop's alone.
set(WEB_TEST_DIR ${CMAKE_SOURCE_DIR}/tests)
add_executable(mirthwick_web_unit_tests
  ${WEB_TEST_DIR}/store/DictionaryTest.cpp
  ${WEB_TEST_DIR}/store/NumberTextTest.cpp
  ${WEB_TEST_DIR}/store/StoreTestSupport.cpp
  ${WEB_TEST_DIR}/render/AssetTestSupport.cpp
  ${WEB_TEST_DIR}/game/GameTestFixture.cpp
  ${WEB_TEST_DIR}/game/UserDefaultEncryptTest.cpp
  ${WEB_TEST_DIR}/game/encodings_test.cpp
  ${WEB_TEST_DIR}/game/game_manager_test.cpp
  ${WEB_TEST_DIR}/game/level_rule_order_test.cpp
  ${WEB_TEST_DIR}/game/one_scene_change_test.cpp
  ${WEB_TEST_DIR}/game/sound_off_test.cpp
  ${WEB_TEST_DIR}/levels/level4_test.cpp
  ${WEB_TEST_DIR}/levels/level5_test.cpp
  ${WEB_TEST_DIR}/levels/level6_test.cpp
  ${WEB_TEST_DIR}/levels/level7_test.cpp
  ${WEB_TEST_DIR}/levels/level_first_rule_test.cpp
  ${WEB_TEST_DIR}/levels/level12_test.cpp
  ${WEB_TEST_DIR}/levels/level13_test.cpp
  ${WEB_TEST_DIR}/levels/level14_test.cpp
  ${WEB_TEST_DIR}/levels/level_set_up_and_end_table_test.cpp
  ${WEB_TEST_DIR}/levels/level18_test.cpp
  ${WEB_TEST_DIR}/levels/level19_test.cpp
  ${WEB_TEST_DIR}/levels/level20_test.cpp
  ${WEB_TEST_DIR}/levels/ending_test.cpp
  ${WEB_TEST_DIR}/scheduler/ActionTest.cpp
  ${WEB_TEST_DIR}/scheduler/SchedulerTest.cpp
  ${WEB_TEST_DIR}/input/TouchDispatcherTest.cpp)
target_include_directories(mirthwick_web_unit_tests PRIVATE ${WEB_TEST_DIR})
target_link_libraries(mirthwick_web_unit_tests PRIVATE mirthwick_web_host GTest::gmock
  "${WEB_LIBS}/lib/libgtest_main.a")
target_compile_definitions(mirthwick_web_unit_tests PRIVATE
  MIRTHWICK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" MIRTHWICK_BINARY_DIR="${CMAKE_BINARY_DIR}"
  MIRTHWICK_TEST_JAVA_DIR="" MIRTHWICK_PROGRAM="" MIRTHWICK_DEFAULT_ASSETS="${CMAKE_SOURCE_DIR}/assets/data")
# NODERAWFS: the suites read the packaged data and write their temporary
# folders through node's own file system.
target_link_options(mirthwick_web_unit_tests PRIVATE ${WEB_LINK_FLAGS} -sENVIRONMENT=node -sNODERAWFS=1
  --js-library ${CMAKE_SOURCE_DIR}/web/node/fsync-rawfs.js
  -sEXIT_RUNTIME=1)
set_target_properties(mirthwick_web_unit_tests PROPERTIES SUFFIX ".js" EXCLUDE_FROM_ALL ON)
# As the desktop's test program: a folder's sources at a time, GoogleTest and
# the standard headers precompiled (cmake/UnityGroups.cmake).
include(${CMAKE_SOURCE_DIR}/cmake/UnityGroups.cmake)
mirthwick_unity_by_folder(mirthwick_web_unit_tests ${WEB_TEST_DIR} 8)
target_precompile_headers(mirthwick_web_unit_tests PRIVATE
  <gtest/gtest.h> <filesystem> <fstream> <functional> <string> <vector>)

# The engine's HTTP client in chromium over the browser's fetch
# (web/tests/http.test.js serves it with its own answers): each URL of
# Module.arguments is fetched and its outcome is one console line. The file
# system is linked in for the runtime methods the shared flags export.
add_executable(mirthwick_web_http_probe ${WEB_TEST_DIR}/web/HttpProbe.cpp)
target_link_libraries(mirthwick_web_http_probe PRIVATE mirthwick_engine)
target_link_options(mirthwick_web_http_probe PRIVATE ${WEB_LINK_FLAGS} -sENVIRONMENT=web -sFORCE_FILESYSTEM=1)
set_target_properties(mirthwick_web_http_probe PROPERTIES SUFFIX ".js" EXCLUDE_FROM_ALL ON)
