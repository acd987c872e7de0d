# Fails when a registered test carries no label of a known kind, so that
# `ctest -L <kind>` selects every test of that kind and no test escapes
# every selection. Run as
#   cmake -DBUILD=<build folder> -DCTEST=<ctest> -P tools/check_test_labels.cmake
# (CTest runs it over its own build folder).

cmake_minimum_required(VERSION 3.22)

if(NOT DEFINED BUILD OR NOT DEFINED CTEST)
  message(FATAL_ERROR "usage: cmake -DBUILD=<build folder> -DCTEST=<ctest> -P check_test_labels.cmake")
endif()

set(_kinds unit realtime ui integration xvfb e2e host)
list(JOIN _kinds "|" _alternatives)

# -LE leaves out every test with a label of a known kind; what is listed has
# none.
execute_process(
  COMMAND "${CTEST}" --test-dir "${BUILD}" --show-only -LE "^(${_alternatives})$"
  OUTPUT_VARIABLE _listing
  ERROR_VARIABLE _error
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "ctest --show-only failed (${_result}): ${_error}")
endif()
if(NOT _listing MATCHES "Total Tests: ([0-9]+)")
  message(FATAL_ERROR "ctest listed no total:\n${_listing}")
endif()
if(NOT CMAKE_MATCH_1 EQUAL 0)
  message(FATAL_ERROR "tests without a label of a known kind (${_kinds}):\n${_listing}")
endif()
message(STATUS "every test carries a label of a known kind")
