include_guard(GLOBAL)

# qv_targets_with(<dir> <property> <out>): the compiled targets defined in dir (not in its
# subdirectories) whose property holds a true value.
function(qv_targets_with dir property out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(value ${t} ${property})
    if(value)
      list(APPEND found ${t})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
