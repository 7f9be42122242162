# analysis_core: reading manoeuvre logs, tracks, playback and the report, free of Qt.
add_library(analysis_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/log_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/playback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detail_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_diagram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_html.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mode_ops.cpp)
target_link_libraries(analysis_core PUBLIC tsr_options common_core platform_core)

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  tsr_core_test(analysis_core_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/log_reader_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/log_list_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/playback_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/report_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/detail_values_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/mode_ops_test.cpp
    LIBS analysis_core)
endif()
