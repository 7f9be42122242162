# Test helpers: one call per test program.
#   tsr_core_test(name SOURCES a.cpp ... LIBS lib ...)   GoogleTest, no Qt
#   tsr_ui_test(name SOURCES ... LIBS ... [XVFB])        GoogleTest + Qt Test; XVFB runs it on a real X server
# The test programs are run to list their tests when ctest starts; a window test program starts Qt for it
# (fonts, the web engine's set-up), which on a fresh or busy machine may take longer than CMake's five seconds.
# A test that hangs fails after five minutes rather than holding the run for CTest's default 25; the longest
# tests take seconds.
function(tsr_core_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE tsr_options ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TSR_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data" TIMEOUT 300)
endfunction()

function(tsr_ui_test name)
  cmake_parse_arguments(T "XVFB" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE tsr_options ${T_LIBS} tsr_ui_test_main GTest::gtest GTest::gmock Qt6::Test Qt6::Widgets)
  set(env "TSR_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
  if(T_XVFB)
    # The X platform is chosen by running the tests through env: a second ENVIRONMENT entry does not survive
    # test discovery (it became a property name, and the tests ran offscreen).
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "env;QT_QPA_PLATFORM=xcb")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${env}" LABELS xvfb RUN_SERIAL TRUE TIMEOUT 300)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  endif()
endfunction()
