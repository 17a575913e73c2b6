# qv_track_autogen_sources()
# The moc step of a target reruns when a header it already knows changes, but not when the
# target gains a header (a globbed new class with Q_OBJECT): the new header is in no dependency
# file yet, so a pull that adds classes links against the old moc output ("undefined reference
# to vtable"). Each target's source list is kept in a file beside the build; when the list
# differs from the last configure, the moc step's stamp is removed so that the step runs again.
# Call once, after every target exists.
include(${CMAKE_CURRENT_LIST_DIR}/QvTargets.cmake)

function(qv_track_autogen_sources)
  qv_all_targets_with(AUTOMOC targets)
  foreach(t ${targets})
    get_target_property(srcs ${t} SOURCES)
    list(SORT srcs)
    list(JOIN srcs "\n" content)
    get_target_property(bin ${t} BINARY_DIR)
    set(list_file ${bin}/CMakeFiles/${t}_sources.list)
    set(old "")
    if(EXISTS ${list_file})
      file(READ ${list_file} old)
    endif()
    if(NOT old STREQUAL "${content}\n")
      file(WRITE ${list_file} "${content}\n")
      get_target_property(autogen_dir ${t} AUTOGEN_BUILD_DIR)
      if(NOT autogen_dir)
        set(autogen_dir ${bin}/${t}_autogen)
      endif()
      file(REMOVE ${autogen_dir}/timestamp)
    endif()
  endforeach()
endfunction()
