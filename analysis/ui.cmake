# analysis_ui: the analysis windows frmPlan, WinAna, frmCel1..5, WinSave and WinBrw.
if(TESSARON_FUZZ)
  return()
endif()

add_library(analysis_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ui/plot_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/toolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/toolbar_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/detail_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/report_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/report_viewer.cpp)
target_link_libraries(analysis_ui PUBLIC analysis_core common_ui platform_browser shell_core)

if(TESSARON_TESTS)
  tsr_ui_test(analysis_window_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/analysis_window_test.cpp
    LIBS analysis_ui)
  tsr_ui_test(analysis_report_tests XVFB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/analysis_report_test.cpp
    LIBS analysis_ui shell_ui)
  tsr_ui_test(analysis_hostile_report_tests XVFB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/hostile_report_test.cpp
    LIBS analysis_ui tsr_loopback_listener)
  tsr_core_test(analysis_radar_log_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/radar_log_roundtrip_test.cpp
    LIBS analysis_core radar_core)
endif()

if(TESSARON_BENCH)
  # Time per playback step for a short and a long log (tools/analysis_playback_bench.sh).
  add_executable(analysis_playback_bench ${CMAKE_CURRENT_LIST_DIR}/bench/playback_bench.cpp)
  target_link_libraries(analysis_playback_bench PRIVATE tsr_options analysis_ui Qt6::Test Qt6::Widgets)
endif()
