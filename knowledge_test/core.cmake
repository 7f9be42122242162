# knowledge_test_core: the test bank, the draw, grading and the result, free of Qt.
add_library(knowledge_test_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/question_bank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quiz_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/question_bank_writer.cpp)
target_link_libraries(knowledge_test_core PUBLIC tsr_options common_core platform_core)

if(NOT TESSARON_FUZZ)
  # The sample test bank of the demo start folder, made from demo/questions.txt and its media files.
  add_executable(make_test_bank ${CMAKE_CURRENT_LIST_DIR}/tools/make_test_bank.cpp)
  target_link_libraries(make_test_bank PRIVATE knowledge_test_core)

  file(GLOB tsr_demo_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/demo/*)
  set(tsr_demo_test_bank ${CMAKE_BINARY_DIR}/demo/Korvane.mtd)
  add_custom_command(
    OUTPUT ${tsr_demo_test_bank}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/demo
    COMMAND make_test_bank ${tsr_demo_test_bank} ${CMAKE_CURRENT_LIST_DIR}/demo/questions.txt
    DEPENDS make_test_bank ${tsr_demo_test_sources}
    COMMENT "Making the demo test bank Korvane.mtd"
    VERBATIM)
  add_custom_target(demo_test_bank ALL DEPENDS ${tsr_demo_test_bank})
endif()

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  tsr_core_test(knowledge_test_core_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/question_bank_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/quiz_run_test.cpp
    LIBS knowledge_test_core)
  tsr_core_test(knowledge_test_demo_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/demo_bank_test.cpp
    LIBS knowledge_test_core)
  target_compile_definitions(knowledge_test_demo_tests PRIVATE TSR_DEMO_TEST_BANK="${tsr_demo_test_bank}")
  add_dependencies(knowledge_test_demo_tests demo_test_bank)
endif()

# libFuzzer target of the whole loading path, with the libraries it runs instrumented as well.
if(TESSARON_FUZZ)
  set(tsr_bank_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_options(knowledge_test_core PRIVATE -fsanitize=fuzzer-no-link ${tsr_bank_sanitizers})
  add_executable(fuzz_question_bank ${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz_question_bank.cpp)
  target_link_libraries(fuzz_question_bank PRIVATE tsr_options knowledge_test_core)
  target_compile_options(fuzz_question_bank PRIVATE -fsanitize=fuzzer ${tsr_bank_sanitizers})
  target_link_options(fuzz_question_bank PRIVATE -fsanitize=fuzzer ${tsr_bank_sanitizers})
endif()
