# qel_unity_build(<target>): compiles the target's sources in batches of
# QEL_UNITY_BATCH_SIZE when QEL_UNITY_BUILD is on. Sources with compile
# definitions or options of their own stay apart (CMake's rule).
function(qel_unity_build target)
  if(QEL_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QEL_UNITY_BATCH_SIZE})
  endif()
endfunction()

# qel_glob_library(<target> <folder>): a static library of every .cpp in
# <folder> and its concern sub-folders. Sources are globbed with CONFIGURE_DEPENDS so adding a class
# needs no edit of a shared list.
function(qel_glob_library target folder)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(_sources)
    add_library(${target} STATIC ${_sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    qel_unity_build(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

set(_qel_list_suites "${CMAKE_CURRENT_LIST_DIR}/QelListSuites.cmake")

# qel_add_suite_tests(<target> LABELS <kind>... [LAUNCHER <command>...]
# [PROPERTIES <name> <value>...]): registers every GoogleTest suite of
# <target> as one CTest test, `<target>.<suite>`, run through LAUNCHER when
# one is given, with the given kinds as its labels and the given properties. A suite takes other kinds from the target's QEL_SUITE_LABELS
# property, entries `<suite>=<kind>[,<kind>...]`.
# One process per suite, not per case: starting a process (with the
# sanitizers' set-up, or JUCE's) costs more than most cases take to run. The
# suites still run in parallel, and a failure is named in the output, where
# GoogleTest lists every failed case. For executables whose slow suites would
# hold up the run if they ran one after another, or whose suites need a
# process of their own (a real plug-in instance, JUCE's windows), or carry
# labels of their own.
function(qel_add_suite_tests target)
  cmake_parse_arguments(arg "" "" "LABELS;LAUNCHER;PROPERTIES" ${ARGN})
  set(_base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(_launcher "")
  foreach(_word IN LISTS arg_LAUNCHER)
    string(APPEND _launcher "[==[${_word}]==] ")
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${_base}_suites.txt"
    COMMAND "${CMAKE_COMMAND}" "-DTEST_EXECUTABLE=$<TARGET_FILE:${target}>"
            "-DSUITES_FILE=${_base}_suites.txt" -P "${_qel_list_suites}"
    VERBATIM)
  set(_properties "")
  foreach(_property IN LISTS arg_PROPERTIES)
    string(APPEND _properties " [==[${_property}]==]")
  endforeach()
  file(GENERATE OUTPUT "${_base}_suites_include.cmake" CONTENT
"if(EXISTS [==[${_base}_suites.txt]==])
  file(STRINGS [==[${_base}_suites.txt]==] _qel_suites)
  set(_qel_suite_labels [==[$<TARGET_PROPERTY:${target},QEL_SUITE_LABELS>]==])
  foreach(_qel_suite IN LISTS _qel_suites)
    set(_qel_labels [==[${arg_LABELS}]==])
    foreach(_qel_entry IN LISTS _qel_suite_labels)
      string(REGEX MATCH \"^[^=]+\" _qel_entry_suite \"\${_qel_entry}\")
      if(_qel_entry_suite STREQUAL _qel_suite)
        string(REGEX REPLACE \"^[^=]+=\" \"\" _qel_labels \"\${_qel_entry}\")
        string(REPLACE \",\" \";\" _qel_labels \"\${_qel_labels}\")
      endif()
    endforeach()
    add_test(\"${target}.\${_qel_suite}\" ${_launcher}[==[$<TARGET_FILE:${target}>]==] \"--gtest_filter=\${_qel_suite}.*\")
    set_tests_properties(\"${target}.\${_qel_suite}\" PROPERTIES LABELS \"\${_qel_labels}\"${_properties})
  endforeach()
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_base}_suites_include.cmake")
endfunction()

# qel_glob_tests(<target> <folder> <libs...> LABELS <kind>... [ONE_PROCESS
# [LAUNCHER <command>...]]): one GoogleTest executable of every .cpp in
# <folder> and its sub-folders (except helpers/, which hold programs of their
# own, and those matching a regular expression of the caller's
# QEL_TESTS_EXCLUDE list), registered with CTest under the given kinds.
# By default each suite is a test of its own (qel_add_suite_tests). With
# ONE_PROCESS the whole executable is one test named <target>, run through
# LAUNCHER when one is given: for executables of quick, independent tests,
# whose suites would spend more time starting processes (with the sanitizers'
# set-up) than running; a failure still names every failed case in the output.
function(qel_glob_tests target folder)
  cmake_parse_arguments(arg "ONE_PROCESS" "" "LABELS;LAUNCHER" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  list(FILTER _sources EXCLUDE REGEX "/helpers/")
  foreach(_pattern IN LISTS QEL_TESTS_EXCLUDE)
    list(FILTER _sources EXCLUDE REGEX "${_pattern}")
  endforeach()
  if(NOT _sources)
    return()
  endif()
  add_executable(${target} ${_sources})
  qel_unity_build(${target})
  target_link_libraries(${target} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gmock GTest::gtest_main
    qel_warnings)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  if(arg_ONE_PROCESS)
    add_test(NAME ${target} COMMAND ${arg_LAUNCHER} $<TARGET_FILE:${target}>)
    set_tests_properties(${target} PROPERTIES
      LABELS "${arg_LABELS}"
      ENVIRONMENT "QEL_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
  else()
    qel_add_suite_tests(${target} LABELS ${arg_LABELS}
      PROPERTIES ENVIRONMENT "QEL_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
  endif()
endfunction()
