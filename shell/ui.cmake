# shell_ui: start-up, the start window and shut-down; the program itself.
if(TESSARON_FUZZ)
  return()
endif()

add_library(shell_ui STATIC
  ui/single_instance.cpp
  ui/error_log.cpp
  ui/start_window.cpp
  ui/startup.cpp
)
target_link_libraries(shell_ui PUBLIC shell_core common_ui)

if(TESSARON_TESTS)
  tsr_ui_test(shell_ui_tests SOURCES tests/start_window_test.cpp tests/single_instance_test.cpp tests/error_log_test.cpp LIBS shell_ui)
  target_compile_definitions(shell_ui_tests PRIVATE TESSARON_EXE="$<TARGET_FILE:tessaron>")
  add_dependencies(shell_ui_tests tessaron)
  set_target_properties(shell_ui_tests PROPERTIES ENABLE_EXPORTS ON)  # function names in the chain of calls
  tsr_ui_test(shell_keys_tests XVFB SOURCES tests/start_window_keys_test.cpp LIBS shell_ui)
endif()
