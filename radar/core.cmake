# radar_core: the radar's working state, scope marks, target motion, ship dynamics, run and manoeuvre log,
# free of Qt.
add_library(radar_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/radar_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/target_motion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ship_dynamics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/manoeuvre_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exercise_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scope_marks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scope_controls.cpp)
target_link_libraries(radar_core PUBLIC tsr_options common_core platform_core)

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  tsr_core_test(radar_core_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/target_motion_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/ship_dynamics_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/manoeuvre_log_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/file_names_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/exercise_run_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/scope_marks_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/scope_controls_test.cpp
    LIBS radar_core)
endif()
