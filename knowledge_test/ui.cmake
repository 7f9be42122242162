# knowledge_test_ui: the test window WinTest and the result window WinRez.
if(TESSARON_FUZZ)
  return()
endif()

add_library(knowledge_test_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ui/quiz_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/quiz_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/result_window.cpp)
target_link_libraries(knowledge_test_ui PUBLIC knowledge_test_core common_ui platform_browser shell_core)

if(TESSARON_TESTS)
  tsr_ui_test(knowledge_test_window_tests XVFB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/quiz_window_test.cpp
    LIBS knowledge_test_ui)
  tsr_ui_test(knowledge_test_hostile_bank_tests XVFB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/hostile_bank_test.cpp
    LIBS knowledge_test_ui tsr_loopback_listener)
endif()
