# The game's libraries compile their files several to a unit (CMake's unity build): a file's
# headers are read once per unit instead of once per file, which is most of a file's build time.
# cmake/UnityGroups.py chooses the units: two files that define the same file-local name never
# share one (it would not compile, or would become an overload a call could silently prefer), nor
# do files with different file-scope `using namespace` directives. The sources are read again
# whenever one changes, so the units follow the code. -DKV_UNITY_BATCH=1 compiles each file alone.
set(KV_UNITY_BATCH 12 CACHE STRING "Source files of a library compiled together in one unit (1: each alone)")
find_program(KV_PYTHON3 python3)

function(kv_unity target)
  if(NOT KV_UNITY_BATCH GREATER 1 OR NOT KV_PYTHON3)
    return()
  endif()
  get_target_property(_src ${target} SOURCES)
  set(_list ${CMAKE_BINARY_DIR}/unity/${target}.sources)
  file(WRITE ${_list} "${_src}")
  execute_process(COMMAND ${KV_PYTHON3} ${CMAKE_SOURCE_DIR}/cmake/UnityGroups.py ${KV_UNITY_BATCH} ${_list}
    OUTPUT_VARIABLE _units RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "cmake/UnityGroups.py failed for ${target}")
  endif()
  foreach(_entry ${_units})
    string(REPLACE "|" ";" _entry "${_entry}")
    list(GET _entry 0 _file)
    list(GET _entry 1 _unit)
    set_source_files_properties(${_file} PROPERTIES UNITY_GROUP ${target}_${_unit})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_src} ${CMAKE_SOURCE_DIR}/cmake/UnityGroups.py)
endfunction()
