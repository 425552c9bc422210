# Adds every direct sub-folder of DIR that has a CMakeLists.txt (engine modules, game subsystems).
function(rf_add_module_dirs dir)
  file(GLOB entries LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/${dir}/*")
  list(SORT entries)
  foreach(e ${entries})
    if(IS_DIRECTORY "${e}" AND EXISTS "${e}/CMakeLists.txt" AND NOT e STREQUAL "${CMAKE_SOURCE_DIR}/src/engine")
      add_subdirectory("${e}")
    endif()
  endforeach()
endfunction()

# rf_test(NAME SOURCES... LIBS ... [LABELS ...]) : one gtest executable registered with ctest.
function(rf_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  # Every test program fails its test on a wiring mistake (tests/support).
  add_executable(${name} ${T_SOURCES} ${RF_SOURCE_DIR}/tests/support/WiringFailsTests.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} rf_core GTest::gtest GTest::gmock GTest::gtest_main)
  # A test program's own code only sets up and checks: GCC compiles it about a sixth faster at
  # -O2 than at the build type's -O3, which the libraries under test keep.
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${name} PRIVATE -O2)
  endif()
  target_compile_definitions(${name} PRIVATE RF_ASSET_DIR="${RF_ASSET_DIR}" RF_SOURCE_DIR="${RF_SOURCE_DIR}" RF_RUN="${RF_RUN}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
endfunction()
