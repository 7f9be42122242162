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
  ui/qt_paths.cpp
)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(platform_ui PUBLIC platform_core Qt6::Widgets PRIVATE PkgConfig::FONTCONFIG)

# The embedded browser: the control is in platform_ui; its web engine is a module loaded on first use,
# so the program starts without loading Qt WebEngine. Windows that show pages link platform_browser.
target_sources(platform_ui PRIVATE ui/browser.cpp ui/browser_start.cpp ui/display_start.cpp)
target_compile_definitions(platform_ui PRIVATE TSR_BROWSER_MODULE="${CMAKE_BINARY_DIR}/libtessaron_browser.so")
# The page guard (what a shown page may reach) is a library of its own, so that tests can put it to work
# on a page whose scripts run.
add_library(tsr_browser_guard STATIC ui/browser_guard.cpp)
set_target_properties(tsr_browser_guard PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(tsr_browser_guard PUBLIC tsr_options Qt6::WebEngineWidgets)
add_library(tessaron_browser MODULE ui/browser_engine_webengine.cpp)
find_package(Qt6 REQUIRED COMPONENTS WebEngineQuick)
target_link_libraries(tessaron_browser PRIVATE tsr_options tsr_browser_guard Qt6::WebEngineWidgets Qt6::WebEngineQuick)
set_target_properties(tessaron_browser PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_library(platform_browser INTERFACE)
target_link_libraries(platform_browser INTERFACE platform_ui)
add_dependencies(platform_browser tessaron_browser)

if(TESSARON_TESTS)
  tsr_ui_test(platform_browser_tests XVFB SOURCES tests/browser_test.cpp LIBS platform_browser tsr_loopback_listener)
  tsr_ui_test(platform_browser_guard_tests XVFB SOURCES tests/browser_guard_test.cpp LIBS tsr_browser_guard tsr_loopback_listener Qt6::WebEngineQuick)
  tsr_ui_test(platform_ui_tests SOURCES tests/form_test.cpp tests/fonts_test.cpp tests/qt_paths_test.cpp
                                tests/draw_surface_test.cpp tests/drawing_test.cpp tests/controls_test.cpp
                                LIBS platform_ui)
  tsr_ui_test(platform_file_dialog_tests SOURCES tests/file_dialog_test.cpp LIBS platform_ui)
  target_link_libraries(platform_ui_tests PRIVATE PkgConfig::FONTCONFIG)
endif()
