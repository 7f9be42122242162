# Auxiliary text and table utilities: Cyrillic case, identifiers, table locks, menu colour entries.
target_sources(common_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/aux_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aux_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aux_menu.cpp)

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  tsr_core_test(common_aux_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/aux_text_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/aux_tables_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/aux_menu_test.cpp
    LIBS common_core)
endif()
