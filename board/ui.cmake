# board_ui: the board window WinBoard.
if(TESSARON_FUZZ)
  return()
endif()

add_library(board_ui STATIC
  ui/sheet_picture.cpp
  ui/board_window.cpp
  ui/board_handlers.cpp
)
# The board shows its messages under the product's short name from the settings record.
target_link_libraries(board_ui PUBLIC board_core common_ui shell_core)

if(TESSARON_TESTS)
  tsr_ui_test(board_ui_tests SOURCES tests/board_window_test.cpp LIBS board_ui)
  tsr_ui_test(board_screenshot_tests XVFB SOURCES tests/board_screenshot_test.cpp LIBS board_ui)
endif()
