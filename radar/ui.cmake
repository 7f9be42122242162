# radar_ui: the radar window WinRadar and the own-ship panel SplShip.
if(TESSARON_FUZZ)
  return()
endif()

add_library(radar_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ui/radar_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/radar_scope.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/radar_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ship_panel.cpp)
target_link_libraries(radar_ui PUBLIC radar_core common_ui shell_core)

if(TESSARON_TESTS)
  tsr_ui_test(radar_window_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/radar_window_test.cpp
    LIBS radar_ui shell_exercises_core)
  # Looks at the X server's pixels from a second connection while the window's thread is busy.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
  tsr_ui_test(radar_screen_tests XVFB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/radar_screen_test.cpp
    LIBS radar_ui shell_exercises_core PkgConfig::XCB)
endif()

# The radar's CPU benchmark (tools/radar_cpu_bench.sh runs it under Xvfb).
# It finds the X server through the program's own connection, to count the server's CPU time too.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
add_executable(radar_cpu_bench ${CMAKE_CURRENT_LIST_DIR}/bench/radar_cpu_bench.cpp)
target_link_libraries(radar_cpu_bench PRIVATE tsr_options radar_ui shell_exercises_core Qt6::Test Qt6::Widgets
  PkgConfig::XCB)
