# qv_add_layer(<folder> LIBS <libs...>)
# Builds every .cpp under <folder>/ (recursively) into the static library qv_<folder>.
# Files are globbed so that adding a class needs no build edit.
function(qv_add_layer folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.qrc)
  set(target qv_${folder})
  if(NOT srcs)
    # An empty layer still exists so that the layers above can link it.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${folder}_layer.cpp)
    file(WRITE ${stub} "// layer ${folder}\n")
    set(srcs ${stub})
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${folder}
                                              ${CMAKE_CURRENT_SOURCE_DIR})
  # Subfolders are include roots too, so "QVFoo.h" works wherever QVFoo lives in the layer.
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  set(dirs "")
  foreach(h ${hdrs})
    get_filename_component(d ${h} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  if(dirs)
    target_include_directories(${target} PUBLIC ${dirs})
  endif()
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()
