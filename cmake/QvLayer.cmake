# qv_add_layer(<folder> [TARGET <name>] [FOLDERS <folders...>] [EXCLUDE <regex>] [PCH <set>]
#              LIBS <libs...>)
# Builds every .cpp under <folder>/ (recursively; or under each of FOLDERS) into the static
# library qv_<folder> (or TARGET), leaving out paths that match EXCLUDE. PCH names the set of
# precompiled system headers (cmake/QvPch.cmake); a layer of a few sources goes without.
# Files are globbed so that adding a class needs no build edit. Headers are included by their
# path from the project root ("net/socket/QVSocketManager.h").
function(qv_add_layer folder)
  cmake_parse_arguments(ARG "" "TARGET;EXCLUDE;PCH" "LIBS;FOLDERS" ${ARGN})
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS ${folder})
  endif()
  set(srcs "")
  foreach(f ${ARG_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${f}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/${f}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/${f}/*.qrc)
    list(APPEND srcs ${found})
  endforeach()
  if(ARG_EXCLUDE AND srcs)
    list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(target qv_${folder})
  if(ARG_TARGET)
    set(target ${ARG_TARGET})
  endif()
  if(NOT srcs)
    # An empty layer still exists so that the layers above can link it.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_layer.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "// layer ${target}\n")  # only when changed
    set(srcs ${stub})
  endif()
  add_library(${target} STATIC ${srcs})
  # The project root is the one include root: headers are included by their path from it.
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  qv_precompile_headers_if_worth_it(${target} "${ARG_PCH}" "${srcs}")
endfunction()
