# knowledge_test_core: the test bank, the draw, grading and the result, free of Qt.
add_library(knowledge_test_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/test_bank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_bank_writer.cpp)
target_link_libraries(knowledge_test_core PUBLIC tsr_options common_core platform_core)
