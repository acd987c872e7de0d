# Fails when a product file includes upward. Run as
#   cmake -DROOT=<source tree> [-DEXCEPTIONS=<file>] -P tools/check_include_layers.cmake
# (CTest runs it over the repository and over a fixture tree with wrong
# includes, which must fail). EXCEPTIONS names known upward includes, one
# "file -> include" a line (# starts a comment); one that no longer occurs
# fails the check as well, so that the list only shrinks.
#
# Rules, for every quoted include of a file under ROOT's product folders:
#   dsp/       includes dsp/ only;
#   core/      includes dsp/ and core/;
#   audio/     includes dsp/, core/ and audio/;
#   plugin/    includes anything of ours, but plugin/ui/ only core/, uicore/
#              and plugin/;
#   uicore/    includes uicore/ only (and JUCE);
#   inside core, the model-level folders (values, model, curves, storage,
#   import, presets, platform, engine, rendering, scene) include none of
#   synchronizers/, presenters/ and views/, and of core/factory/ only the
#   groups that make model-level products (values, model services, storage,
#   scene); presenters/<a>/ includes no other presenters/<b>/.
# Includes that name no product folder (the standard library, JUCE, generated
# tables) are not judged.

cmake_minimum_required(VERSION 3.22)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_include_layers.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(_layers dsp core audio plugin uicore)
set(_allowed_dsp dsp)
set(_allowed_core dsp core)
set(_allowed_audio dsp core audio)
set(_allowed_plugin dsp core audio plugin uicore)
set(_allowed_plugin_ui core uicore plugin)
set(_allowed_uicore uicore)
set(_model_level values model curves storage import presets platform engine rendering scene)
set(_above_model synchronizers presenters views)
# The factory groups a model-level file may take; the rest (and the whole
# factory) make presenters and synchronizers.
set(_model_level_factory_groups
  IValueFactory.h IModelFactory.h IStorageFactory.h ISceneFactory.h)

set(_exceptions)
if(DEFINED EXCEPTIONS)
  file(STRINGS "${EXCEPTIONS}" _exception_lines REGEX "^[^#].* -> ")
  foreach(_entry IN LISTS _exception_lines)
    string(STRIP "${_entry}" _entry)
    list(APPEND _exceptions "${_entry}")
  endforeach()
endif()
set(_used_exceptions)

set(_files)
foreach(_layer IN LISTS _layers)
  if(IS_DIRECTORY "${ROOT}/${_layer}")
    file(GLOB_RECURSE _found RELATIVE "${ROOT}"
      "${ROOT}/${_layer}/*.h" "${ROOT}/${_layer}/*.hpp" "${ROOT}/${_layer}/*.cpp"
      "${ROOT}/${_layer}/*.inl")
    list(APPEND _files ${_found})
  endif()
endforeach()
list(SORT _files)

set(_violations 0)
set(_checked 0)
foreach(_file IN LISTS _files)
  math(EXPR _checked "${_checked} + 1")
  string(REGEX MATCH "^[^/]+" _layer "${_file}")
  set(_allowed ${_allowed_${_layer}})
  if(_file MATCHES "^plugin/ui/")
    set(_allowed ${_allowed_plugin_ui})
  endif()
  # The concern folder inside core, and the presenter folder inside it.
  set(_concern "")
  set(_presenter "")
  if(_file MATCHES "^core/([^/]+)/")
    set(_concern "${CMAKE_MATCH_1}")
  endif()
  if(_file MATCHES "^core/presenters/([^/]+)/")
    set(_presenter "${CMAKE_MATCH_1}")
  endif()

  file(STRINGS "${ROOT}/${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(_line IN LISTS _includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" _target "${_line}")
    string(REGEX MATCH "^[^/]+" _target_layer "${_target}")
    if(NOT _target_layer IN_LIST _layers)
      continue()
    endif()
    set(_why "")
    if(NOT _target_layer IN_LIST _allowed)
      if(_file MATCHES "^plugin/ui/")
        set(_why "plugin/ui/ includes only core/, uicore/ and plugin/")
      else()
        string(REPLACE ";" "/, " _list "${_allowed}")
        set(_why "${_layer}/ includes only ${_list}/")
      endif()
    elseif(_concern IN_LIST _model_level AND _target MATCHES "^core/([^/]+)/(.*)$")
      if(CMAKE_MATCH_1 IN_LIST _above_model)
        set(_why "core/${_concern}/ is model-level and includes no core/${CMAKE_MATCH_1}/")
      elseif(CMAKE_MATCH_1 STREQUAL "factory" AND NOT CMAKE_MATCH_2 IN_LIST _model_level_factory_groups)
        string(REPLACE ";" ", " _groups "${_model_level_factory_groups}")
        set(_why "core/${_concern}/ is model-level and takes of core/factory/ only ${_groups}")
      endif()
    elseif(NOT _presenter STREQUAL "" AND _target MATCHES "^core/presenters/([^/]+)/")
      if(NOT CMAKE_MATCH_1 STREQUAL _presenter)
        set(_why "core/presenters/${_presenter}/ includes no other presenter folder")
      endif()
    endif()
    if(NOT _why STREQUAL "" AND "${_file} -> ${_target}" IN_LIST _exceptions)
      list(APPEND _used_exceptions "${_file} -> ${_target}")
      set(_why "")
    endif()
    if(NOT _why STREQUAL "")
      math(EXPR _violations "${_violations} + 1")
      message("${_file}: includes \"${_target}\": ${_why}")
    endif()
  endforeach()
endforeach()

foreach(_entry IN LISTS _exceptions)
  if(NOT _entry IN_LIST _used_exceptions)
    math(EXPR _violations "${_violations} + 1")
    message("${EXCEPTIONS}: \"${_entry}\" no longer occurs: remove the entry")
  endif()
endforeach()

if(_violations GREATER 0)
  message("${_violations} upward includes in ${_checked} files")
  message(FATAL_ERROR "include layers broken under ${ROOT}")
endif()
message(STATUS "include layers hold in ${_checked} files under ${ROOT}")
