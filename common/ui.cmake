# common_ui: the message box, window frames and the button painter.
add_library(common_ui STATIC
  ui/own_button_paint.cpp
  ui/lblbox.cpp
  ui/msg2.cpp
  ui/pictures.cpp
  ui/vektor_draw.cpp
)
target_link_libraries(common_ui PUBLIC common_core platform_ui)

if(TESSARON_TESTS)
  tsr_ui_test(common_ui_tests SOURCES tests/msg2_test.cpp tests/lblbox_test.cpp tests/vektor_draw_test.cpp LIBS common_ui)
  tsr_ui_test(common_paint_tests XVFB SOURCES tests/own_button_paint_test.cpp LIBS common_ui)
  tsr_ui_test(common_keys_tests XVFB SOURCES tests/message_box_keys_test.cpp LIBS common_ui)
endif()
