# qel_glob_library(<target> <folder>): a static library of every .cpp in
# <folder> and its concern sub-folders. Sources are globbed with CONFIGURE_DEPENDS so adding a class
# needs no edit of a shared list.
function(qel_glob_library target folder)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(_sources)
    add_library(${target} STATIC ${_sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# qel_glob_tests(<target> <folder> <libs...>): one GoogleTest executable of
# every .cpp in <folder> and its sub-folders (except helpers/, which hold
# programs of their own, and those matching a regular expression of the
# caller's QEL_TESTS_EXCLUDE list), each test discovered on its own by CTest.
function(qel_glob_tests target folder)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  list(FILTER _sources EXCLUDE REGEX "/helpers/")
  foreach(_pattern IN LISTS QEL_TESTS_EXCLUDE)
    list(FILTER _sources EXCLUDE REGEX "${_pattern}")
  endforeach()
  if(NOT _sources)
    return()
  endif()
  add_executable(${target} ${_sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main qel_warnings)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QEL_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
endfunction()
