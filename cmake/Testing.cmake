# lexavo_add_tests(<name> SOURCES ... LIBS ...) builds one GoogleTest binary and registers its cases with ctest.
if(LEXAVO_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_library(lexavo_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(lexavo_test_main PUBLIC GTest::gtest lexavo_flags)
endif()

function(lexavo_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} lexavo_test_main GTest::gtest GTest::gmock lexavo_flags)
  target_compile_definitions(${name} PRIVATE
    LEXAVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}" LEXAVO_ASSET_DIR="${PROJECT_SOURCE_DIR}/assets")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
