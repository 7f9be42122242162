# board_core: the manoeuvring board's computations, free of Qt.
add_library(board_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/board_result.cpp
  ${CMAKE_CURRENT_LIST_DIR}/target_motion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avoiding_manoeuvre.cpp)
target_link_libraries(board_core PUBLIC tsr_options common_core)

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  tsr_core_test(board_core_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/target_motion_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/avoiding_manoeuvre_test.cpp
    LIBS board_core)
endif()
