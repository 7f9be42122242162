# File containers: LZSS member streams, merge containers, ARH archives.
target_sources(common_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/lzss.cpp
  ${CMAKE_CURRENT_LIST_DIR}/merge_container.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arh_archive.cpp
)

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  tsr_core_test(lzss_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/lzss_test.cpp LIBS common_core)
  tsr_core_test(merge_container_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/merge_container_test.cpp
    LIBS common_core)
  tsr_core_test(arh_archive_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/arh_archive_test.cpp
    LIBS common_core)
endif()

# libFuzzer targets, with the library they exercise instrumented as well.
if(TESSARON_FUZZ)
  set(tsr_container_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_options(common_core PRIVATE -fsanitize=fuzzer-no-link ${tsr_container_sanitizers})
  foreach(fuzzer fuzz_lzss_decode fuzz_merge_container fuzz_arh_archive)
    add_executable(${fuzzer} ${CMAKE_CURRENT_LIST_DIR}/fuzz/${fuzzer}.cpp)
    target_link_libraries(${fuzzer} PRIVATE tsr_options common_core)
    target_compile_options(${fuzzer} PRIVATE -fsanitize=fuzzer ${tsr_container_sanitizers})
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer ${tsr_container_sanitizers})
  endforeach()
endif()

# LZSS throughput against a plain stdio coder of the same algorithm.
if(TESSARON_BENCH AND NOT TESSARON_FUZZ)
  find_package(benchmark REQUIRED)
  add_executable(lzss_bench ${CMAKE_CURRENT_LIST_DIR}/bench/lzss_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/bench/plain_lzss.cpp)
  target_link_libraries(lzss_bench PRIVATE tsr_options common_core benchmark::benchmark)
endif()
