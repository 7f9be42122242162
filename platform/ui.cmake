# platform_ui: the GUI toolkit layer on Qt Widgets.
add_library(platform_ui STATIC
  ui/qt_text.cpp
  ui/fonts.cpp
  ui/drawing.cpp
  ui/draw_surface.cpp
  ui/form.cpp
  ui/owner_button.cpp
  ui/controls.cpp
  ui/control_table.cpp
  ui/shell_services.cpp
)
target_link_libraries(platform_ui PUBLIC platform_core Qt6::Widgets)

# The embedded browser, apart: only the windows that show pages link Qt WebEngine.
add_library(platform_browser STATIC ui/browser.cpp)
target_link_libraries(platform_browser PUBLIC platform_ui Qt6::WebEngineWidgets)

if(TESSARON_TESTS)
  tsr_ui_test(platform_browser_tests XVFB SOURCES tests/browser_test.cpp LIBS platform_browser)
  tsr_ui_test(platform_ui_tests SOURCES tests/form_test.cpp LIBS platform_ui)
endif()
