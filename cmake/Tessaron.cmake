# The build's functions. Each acts on TSR_WINDOWS, TSR_TESTS, TSR_BENCH and TSR_FUZZ, set once from the options in
# the top CMakeLists.txt, so no folder checks an option itself.
#
#   tsr_layer(<name> ...)             a folder's libraries <name>_core (no Qt) and <name>_ui (Qt Widgets), and its
#                                     test programs
#   tsr_core_test(<name> SOURCES ... LIBS ... [DEFINES ...] [DEPENDS ...])            GoogleTest, no Qt
#   tsr_ui_test(<name> SOURCES ... LIBS ... [DEFINES ...] [DEPENDS ...] [SCREEN])    GoogleTest + Qt Test; SCREEN
#                                     runs it on the X server (xvfb-run), one such program at a time
#   tsr_bench(<name> SOURCES ... LIBS ...)                                            a benchmark program
#   tsr_fuzzer(<name> SOURCES ... LIBS ...)                                           a libFuzzer target
#
# Test programs are run to list their tests when ctest starts; a window test program starts Qt for it (fonts, the
# web engine's set-up), which on a fresh or busy machine may take longer than CMake's five seconds. A test that
# hangs fails after five minutes rather than holding the run for CTest's default 25; the longest take seconds.
# Window test programs are put beside the program and its browser module, where the module is looked for.

function(tsr_test_common name)
  cmake_parse_arguments(T "" "" "DEFINES;DEPENDS" ${ARGN})
  if(T_DEFINES)
    target_compile_definitions(${name} PRIVATE ${T_DEFINES})
  endif()
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
endfunction()

function(tsr_core_test name)
  if(NOT TSR_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEFINES;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE tsr_options ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  tsr_test_common(${name} DEFINES ${T_DEFINES} DEPENDS ${T_DEPENDS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

function(tsr_ui_test name)
  if(NOT TSR_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "SCREEN" "" "SOURCES;LIBS;DEFINES;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE tsr_options ${T_LIBS} tsr_ui_test_main GTest::gtest GTest::gmock
                                        Qt6::Test Qt6::Widgets)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  tsr_test_common(${name} DEFINES ${T_DEFINES} DEPENDS ${T_DEPENDS})
  if(T_SCREEN)
    # The X platform is chosen by running the tests through env: a second ENVIRONMENT entry does not survive
    # test discovery (it became a property name, and the tests ran offscreen).
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "env;QT_QPA_PLATFORM=xcb")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS xvfb RUN_SERIAL TRUE TIMEOUT 300)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

function(tsr_bench name)
  if(NOT TSR_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "MODULE" "" "SOURCES;LIBS" ${ARGN})
  if(B_MODULE)
    add_library(${name} MODULE ${B_SOURCES})
  else()
    add_executable(${name} ${B_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE tsr_options ${B_LIBS})
endfunction()

function(tsr_fuzzer name)
  if(NOT TSR_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE tsr_options ${F_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# tsr_layer(<name>
#   CORE <sources> [CORE_LINKS <libraries>]   the library <name>_core, free of Qt
#   UI <sources> [UI_LINKS <libraries>]       the library <name>_ui, on Qt Widgets, above <name>_core
#   CORE_TESTS <sources>                      the test program <name>_core_tests
#   UI_TESTS <sources>                        <name>_ui_tests, windows on the offscreen platform
#   SCREEN_TESTS <sources>                    <name>_screen_tests, windows on the X server
#   WINDOW_TEST_LINKS                         more libraries for the two window test programs
#   TEST_DEFINES, TEST_DEPENDS                definitions and targets built first, for every test program)
function(tsr_layer name)
  cmake_parse_arguments(L "" ""
    "CORE;CORE_LINKS;UI;UI_LINKS;CORE_TESTS;UI_TESTS;SCREEN_TESTS;WINDOW_TEST_LINKS;TEST_DEFINES;TEST_DEPENDS" ${ARGN})
  set(extra DEFINES ${L_TEST_DEFINES} DEPENDS ${L_TEST_DEPENDS})
  if(L_CORE)
    add_library(${name}_core STATIC ${L_CORE})
    target_link_libraries(${name}_core PUBLIC tsr_options ${L_CORE_LINKS})
    set(below ${name}_core)
  endif()
  if(L_CORE_TESTS)
    tsr_core_test(${name}_core_tests SOURCES ${L_CORE_TESTS} LIBS ${name}_core ${extra})
  endif()
  if(NOT TSR_WINDOWS OR NOT L_UI)
    return()
  endif()
  add_library(${name}_ui STATIC ${L_UI})
  target_link_libraries(${name}_ui PUBLIC tsr_options ${below} ${L_UI_LINKS})
  if(L_UI_TESTS)
    tsr_ui_test(${name}_ui_tests SOURCES ${L_UI_TESTS} LIBS ${name}_ui ${L_WINDOW_TEST_LINKS} ${extra})
  endif()
  if(L_SCREEN_TESTS)
    tsr_ui_test(${name}_screen_tests SCREEN SOURCES ${L_SCREEN_TESTS} LIBS ${name}_ui ${L_WINDOW_TEST_LINKS} ${extra})
  endif()
endfunction()
