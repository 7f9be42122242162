# The table store: dBase III files and in-memory tables.
target_sources(platform_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dbf_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dbf_storage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_store.cpp
)

if(TESSARON_FUZZ)
  # Instrument the library so the fuzzer sees coverage inside it.
  target_compile_options(platform_core PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  add_executable(fuzz_dbf ${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz_dbf.cpp)
  target_compile_options(fuzz_dbf PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_dbf PRIVATE platform_core -fsanitize=fuzzer,address,undefined)
endif()

if(TESSARON_TESTS AND NOT TESSARON_FUZZ)
  find_library(TSR_SHAPELIB shp)
  find_path(TSR_SHAPELIB_INCLUDE shapefil.h)
  set(tsr_table_tests ${CMAKE_CURRENT_LIST_DIR}/tests/table_store_test.cpp
                      ${CMAKE_CURRENT_LIST_DIR}/tests/table_store_format_test.cpp)
  set(tsr_table_libs platform_core)
  if(TSR_SHAPELIB AND TSR_SHAPELIB_INCLUDE)
    list(APPEND tsr_table_tests ${CMAKE_CURRENT_LIST_DIR}/tests/table_store_interop_test.cpp)
    list(APPEND tsr_table_libs ${TSR_SHAPELIB})
  endif()
  tsr_core_test(table_store_tests SOURCES ${tsr_table_tests} LIBS ${tsr_table_libs})
  if(TSR_SHAPELIB AND TSR_SHAPELIB_INCLUDE)
    target_include_directories(table_store_tests PRIVATE ${TSR_SHAPELIB_INCLUDE})
  endif()
endif()
