# Record helpers: a table's current record as a list of values and back.
target_sources(common_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/record_helpers.cpp)

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  tsr_core_test(record_helpers_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/record_helpers_test.cpp LIBS common_core)
endif()
