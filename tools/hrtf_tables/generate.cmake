# Build step: puts the two head-related response tables at MEASURED and
# MINPHASE. Reuses them from CACHE_ENTRY (a folder named after a hash of the
# generator's sources and its input) when it exists; otherwise runs TOOL on
# the response pack PACK and stores the result in CACHE_ENTRY (when given).
# The tool runs as many threads as the build runs jobs where the build says
# how many: CMAKE_BUILD_PARALLEL_LEVEL (which `cmake --build` takes as its
# job count, and the build scripts of tools/ set from their --jobs) or make's
# -jN; otherwise one per processor.
#
#   cmake -DTOOL=... -DPACK=... -DMEASURED=... -DMINPHASE=...
#         -DCACHE_ENTRY=... -P generate.cmake
cmake_minimum_required(VERSION 3.22)

set(_names sadie_48k.bin sadie_48k_minphase.bin)
set(_outputs "${MEASURED}" "${MINPHASE}")

function(_place_outputs from)
  foreach(_name _output IN ZIP_LISTS _names _outputs)
    # A copy under a name of this run's own, then renamed into place.
    string(RANDOM LENGTH 12 _suffix)
    file(COPY_FILE "${from}/${_name}" "${_output}.tmp-${_suffix}")
    file(RENAME "${_output}.tmp-${_suffix}" "${_output}")
    file(TOUCH_NOCREATE "${_output}")
  endforeach()
endfunction()

if(CACHE_ENTRY AND EXISTS "${CACHE_ENTRY}/sadie_48k.bin" AND EXISTS "${CACHE_ENTRY}/sadie_48k_minphase.bin")
  message(STATUS "Head-related response tables reused from ${CACHE_ENTRY}")
  _place_outputs("${CACHE_ENTRY}")
  file(TOUCH_NOCREATE "${CACHE_ENTRY}") # marks it recently used for the pruning below
  return()
endif()

set(_jobs "")
if("$ENV{CMAKE_BUILD_PARALLEL_LEVEL}" MATCHES "^[1-9][0-9]*$")
  set(_jobs --jobs "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}")
elseif(" $ENV{MAKEFLAGS}" MATCHES " -j([1-9][0-9]*)")
  set(_jobs --jobs "${CMAKE_MATCH_1}")
endif()
execute_process(COMMAND "${TOOL}" tables ${_jobs} "${PACK}" "${MEASURED}" "${MINPHASE}"
                RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  file(REMOVE "${MEASURED}" "${MINPHASE}")
  message(FATAL_ERROR "Generating the head-related response tables failed (${_result})")
endif()

if(CACHE_ENTRY)
  # Best effort (an unwritable cache only costs the next build a run). Fill a
  # private folder, then rename it into place: a concurrent build sees the
  # complete entry or none.
  string(RANDOM LENGTH 12 _suffix)
  set(_staging "${CACHE_ENTRY}.tmp-${_suffix}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E make_directory "${_staging}" RESULT_VARIABLE _failed)
  foreach(_name _output IN ZIP_LISTS _names _outputs)
    if(NOT _failed)
      execute_process(COMMAND "${CMAKE_COMMAND}" -E copy "${_output}" "${_staging}/${_name}"
                      RESULT_VARIABLE _failed)
    endif()
  endforeach()
  if(NOT _failed)
    # rename(2) refuses to replace a non-empty folder: the first complete entry stays.
    file(RENAME "${_staging}" "${CACHE_ENTRY}" RESULT _failed)
  endif()
  if(_failed)
    file(REMOVE_RECURSE "${_staging}")
  endif()

  # Keep the four most recently made or used entries (about 36 MB each);
  # older ones belong to earlier versions of the generator or the data.
  get_filename_component(_cache_root "${CACHE_ENTRY}" DIRECTORY)
  file(GLOB _entries LIST_DIRECTORIES true "${_cache_root}/hrtf-*")
  set(_dated "")
  foreach(_entry IN LISTS _entries)
    if(IS_DIRECTORY "${_entry}" AND NOT _entry MATCHES "\\.tmp-")
      file(TIMESTAMP "${_entry}" _time "%Y%m%d%H%M%S" UTC)
      list(APPEND _dated "${_time}|${_entry}")
    endif()
  endforeach()
  list(SORT _dated ORDER DESCENDING)
  list(LENGTH _dated _count)
  if(_count GREATER 4)
    list(SUBLIST _dated 4 -1 _old)
    foreach(_item IN LISTS _old)
      string(REGEX REPLACE "^[0-9]+\\|" "" _entry "${_item}")
      if(NOT _entry STREQUAL CACHE_ENTRY)
        file(REMOVE_RECURSE "${_entry}")
      endif()
    endforeach()
  endif()
endif()
