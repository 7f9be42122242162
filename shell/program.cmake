# The program tessaron, made last: it links every mode.
add_library(tessaron_modes STATIC modes.cpp)
target_link_libraries(tessaron_modes PUBLIC shell_exercises_ui board_ui radar_ui knowledge_test_ui analysis_ui)

add_executable(tessaron main.cpp)
target_link_libraries(tessaron PRIVATE shell_ui tessaron_modes)
set_target_properties(tessaron PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The program's functions are exported, so that the error log's chain of calls names them.
set_target_properties(tessaron PROPERTIES ENABLE_EXPORTS ON)
if(TESSARON_TESTS)
  # The deliberate faults of the error log's tests exist only in builds with tests.
  target_compile_definitions(tessaron PRIVATE TSR_TEST_FAULTS)
endif()
# The web engine module sits beside the program, which loads it when a page is first shown.
add_dependencies(tessaron tessaron_browser)

if(TESSARON_TESTS)
  # The road of one typical use, on the demo folder the build makes.
  tsr_ui_test(typical_use_tests SOURCES tests/typical_use_test.cpp LIBS tessaron_modes shell_ui)
  target_compile_definitions(typical_use_tests PRIVATE TSR_DEMO_EXERCISE="${CMAKE_BINARY_DIR}/demo/EXERCISE/")
  add_dependencies(typical_use_tests demo_folder)
  # The same road with Cyrillic folder, package and trainee names, up to the report in the viewer.
  tsr_ui_test(cyrillic_road_tests XVFB SOURCES tests/cyrillic_road_test.cpp LIBS tessaron_modes shell_ui platform_browser)
  target_compile_definitions(cyrillic_road_tests PRIVATE TSR_DEMO_EXERCISE="${CMAKE_BINARY_DIR}/demo/EXERCISE/")
  add_dependencies(cyrillic_road_tests demo_folder)
  # Every window on a real X server; pictures of them where TSR_SHOT_DIR points.
  tsr_ui_test(window_gallery_tests XVFB SOURCES tests/window_gallery_test.cpp LIBS tessaron_modes shell_ui platform_browser)
  target_compile_definitions(window_gallery_tests PRIVATE TSR_DEMO_EXERCISE="${CMAKE_BINARY_DIR}/demo/EXERCISE/"
    TSR_DEMO_TEST_BANK="${CMAKE_BINARY_DIR}/demo/Korvane.mtd")
  add_dependencies(window_gallery_tests demo_folder demo_test_bank tessaron_browser)
  # The program itself in the demo folder, driven with xdotool: what it leaves on its terminal.
  tsr_ui_test(quiet_terminal_tests XVFB SOURCES tests/quiet_terminal_test.cpp LIBS tessaron_modes shell_ui)
  target_compile_definitions(quiet_terminal_tests PRIVATE TESSARON_EXE="$<TARGET_FILE:tessaron>"
    TSR_DEMO_FOLDER="${CMAKE_BINARY_DIR}/demo/")
  add_dependencies(quiet_terminal_tests tessaron demo_folder demo_test_bank tessaron_browser)
endif()
