# shell_core: settings, folders and the start argument (no Qt).
add_library(shell_core STATIC settings.cpp)
target_link_libraries(shell_core PUBLIC tsr_options platform_core)

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  tsr_core_test(shell_core_tests SOURCES tests/settings_test.cpp LIBS shell_core)
endif()
