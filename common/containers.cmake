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
