# lexavo_add_tests(<name> SOURCES ... LIBS ...) builds one GoogleTest binary and registers its cases with ctest.
if(LEXAVO_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(lexavo_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock lexavo_flags)
  target_compile_definitions(${name} PRIVATE
    LEXAVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}" LEXAVO_ASSET_DIR="${PROJECT_SOURCE_DIR}/assets")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
