# Auxiliary windows: the second message box, timed notice, drop-down menu, menu colours, cross-hair cursor.
if(TARGET common_ui)
  target_sources(common_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ui/aux_windows.cpp)
  if(TESSARON_TESTS)
    tsr_ui_test(common_aux_ui_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/aux_windows_test.cpp LIBS common_ui)
  endif()
endif()
