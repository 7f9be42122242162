# Exercise sets: the exercise tables, packages and their catalogue, the exercise dialog and the installer.
add_library(shell_exercises_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/exercise_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packages.cpp
)
target_link_libraries(shell_exercises_core PUBLIC shell_core common_core)

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  tsr_core_test(shell_exercises_core_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/package_core_test.cpp
    LIBS shell_exercises_core)
endif()

if(TESSARON_FUZZ)
  return()
endif()

add_library(shell_exercises_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ui/exercise_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/package_installer.cpp
)
target_link_libraries(shell_exercises_ui PUBLIC shell_exercises_core shell_ui common_ui)

if(TESSARON_TESTS)
  tsr_ui_test(shell_exercises_ui_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/exercise_dialog_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/package_installer_test.cpp
    LIBS shell_exercises_ui)
endif()
