# Small shared helpers: vectors, time texts, row sorting, packed texts, rounding.
target_sources(common_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vektor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asorta.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packed_text.cpp)

# Rounding stands on its own: the table store writes its numbers with it too.
add_library(common_rounding STATIC ${CMAKE_CURRENT_LIST_DIR}/rounding.cpp)
target_link_libraries(common_rounding PUBLIC tsr_options)
target_link_libraries(common_core PUBLIC common_rounding)

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  tsr_core_test(common_helpers_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/vektor_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/time_text_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/asorta_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/packed_text_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/rounding_test.cpp
    LIBS common_core)
endif()
