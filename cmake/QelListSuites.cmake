# Run by the build after a test executable is linked (see qel_add_suite_tests
# in QelLibrary.cmake): writes the executable's GoogleTest suites, one a line,
# as `--gtest_filter` takes them ("Suite", "Prefix/Suite", "Suite/0").
#
#   cmake -DTEST_EXECUTABLE=<path> -DSUITES_FILE=<output> -P QelListSuites.cmake

cmake_minimum_required(VERSION 3.22)

# A freshly linked executable can be refused for a moment with "Text file
# busy" while a process forked meanwhile by a parallel build job still holds
# the linker's write handle: try again a few times before failing the build.
foreach(_attempt RANGE 1 10)
  execute_process(
    COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    TIMEOUT 120
    OUTPUT_VARIABLE _output
    ERROR_VARIABLE _error
    RESULT_VARIABLE _result)
  if(NOT _result MATCHES "busy")
    break()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
endforeach()
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${_result}):\n${_output}${_error}")
endif()

# Only the suite lines ("Suite." or "Suite/0.  # TypeParam = ...") are kept;
# the characters CMake's lists treat specially never occur in a suite's name.
string(REGEX REPLACE "[][;]" "_" _output "${_output}")
string(REPLACE "\n" ";" _lines "${_output}")
set(_suites "")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
    string(APPEND _suites "${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(_suites STREQUAL "")
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no GoogleTest suite")
endif()
file(WRITE "${SUITES_FILE}" "${_suites}")
