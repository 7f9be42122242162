# Demo data: tools/make_package turns the readable package texts under demo/packages/ into the exercise folder
# ${CMAKE_BINARY_DIR}/demo/EXERCISE/ (packages and their catalogue pcg.set); part of the default build.
add_executable(make_package ${CMAKE_CURRENT_LIST_DIR}/make_package.cpp)
target_link_libraries(make_package PRIVATE shell_exercises_core)

file(GLOB tsr_demo_packages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demo/packages/*.txt)
list(SORT tsr_demo_packages)
set(tsr_demo_exercise ${CMAKE_BINARY_DIR}/demo/EXERCISE)
add_custom_command(
  OUTPUT ${tsr_demo_exercise}/pcg.set
  COMMAND make_package ${tsr_demo_exercise} ${tsr_demo_packages}
  DEPENDS make_package ${tsr_demo_packages}
  COMMENT "Making the demo exercise packages"
  VERBATIM)
add_custom_target(demo_folder ALL DEPENDS ${tsr_demo_exercise}/pcg.set)

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  tsr_core_test(package_demo_tests SOURCES ${CMAKE_SOURCE_DIR}/shell/tests/package_demo_test.cpp
    LIBS shell_exercises_core)
  target_compile_definitions(package_demo_tests PRIVATE TSR_DEMO_EXERCISE="${tsr_demo_exercise}/")
  add_dependencies(package_demo_tests demo_folder)
endif()

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  tsr_ui_test(exercise_screenshot_tests XVFB SOURCES ${CMAKE_SOURCE_DIR}/shell/tests/exercise_screenshot_test.cpp
    LIBS shell_exercises_ui)
  target_compile_definitions(exercise_screenshot_tests PRIVATE TSR_DEMO_EXERCISE="${tsr_demo_exercise}/")
  add_dependencies(exercise_screenshot_tests demo_folder)
endif()

# Extraction of banks and packages with very many members (tools/bench_extraction.sh).
if(TESSARON_BENCH AND NOT TESSARON_FUZZ)
  add_executable(extraction_bench ${CMAKE_CURRENT_LIST_DIR}/extraction_bench.cpp)
  target_link_libraries(extraction_bench PRIVATE knowledge_test_core shell_exercises_core)
endif()

# The help file Korvane.chm of the demo folder, compiled from the Russian pages under demo/help/ (kept in UTF-8,
# compiled in Windows-1251, the code page the help file declares) by Free Pascal's chmcmd.
find_program(TSR_CHMCMD chmcmd)
find_program(TSR_ICONV iconv)
if(NOT TSR_CHMCMD OR NOT TSR_ICONV)
  message(FATAL_ERROR "The help file Korvane.chm needs chmcmd (Debian package fp-utils) and iconv; "
                      "tools/install-deps.sh installs them")
endif()
file(GLOB tsr_help_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demo/help/*)
set(tsr_help_work ${CMAKE_BINARY_DIR}/help)
set(tsr_help_file ${CMAKE_BINARY_DIR}/demo/Korvane.chm)
add_custom_command(
  OUTPUT ${tsr_help_file}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/demo/help -DWORK=${tsr_help_work} -DOUTPUT=${tsr_help_file}
          -DCHMCMD=${TSR_CHMCMD} -DICONV=${TSR_ICONV} -P ${CMAKE_CURRENT_LIST_DIR}/make_help.cmake
  DEPENDS ${tsr_help_sources} ${CMAKE_CURRENT_LIST_DIR}/make_help.cmake
  COMMENT "Compiling the help file Korvane.chm"
  VERBATIM)
add_custom_target(help_file ALL DEPENDS ${tsr_help_file})
add_dependencies(demo_folder help_file demo_test_bank)

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  # The built help file, read back with chmlib's tools (Debian package libchm-bin).
  tsr_core_test(help_file_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/help_file_test.cpp LIBS platform_core)
  target_compile_definitions(help_file_tests PRIVATE TSR_HELP_FILE="${tsr_help_file}")
  add_dependencies(help_file_tests help_file)
  # The help pages quote the windows in the program's own words.
  tsr_core_test(help_pages_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/help_pages_test.cpp LIBS platform_core)
  target_compile_definitions(help_pages_tests PRIVATE TSR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # What each package list installs meets the program's needs (fonts, Qt's translation, the help viewer).
  tsr_ui_test(install_lists_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/install_lists_test.cpp LIBS platform_ui)
  target_link_libraries(install_lists_tests PRIVATE fontconfig)
  target_compile_definitions(install_lists_tests PRIVATE TSR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
