# kalvenrod_add_test(NAME SOURCES src... LIBS lib...)
# A GoogleTest program in build/tests, its cases listed to CTest one by one.
# Tests run off screen (QT_QPA_PLATFORM=offscreen) with their own config folder.
set(KALVENROD_TEST_DIR ${CMAKE_BINARY_DIR}/tests)
# Property tests (RapidCheck) run with a fixed seed, so a run is repeatable and a failure
# reproduces; override with -DKALVENROD_PROPERTY_PARAMS="seed=N max_success=M".
set(KALVENROD_PROPERTY_PARAMS "seed=20261212 max_success=100" CACHE STRING "RapidCheck parameters of the property tests")

function(kalvenrod_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${KALVENROD_TEST_DIR}
    BUILD_RPATH "${KALVENROD_BIN_DIR}")
  target_compile_definitions(${name} PRIVATE
    KALVENROD_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KALVENROD_BIN_DIR="${KALVENROD_BIN_DIR}"
    KALVENROD_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  # The environment comes through env as the tests' launcher: a list given to the discovered
  # tests' ENVIRONMENT property is split into separate properties on its way, so only its first
  # variable would be set.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "/usr/bin/env;QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${KALVENROD_TEST_DIR}/config-${name};RC_PARAMS=${KALVENROD_PROPERTY_PARAMS}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${KALVENROD_TEST_DIR}
  )
endfunction()
