# Subsystems are added as their folders gain a CMakeLists.txt, so the tree
# builds at every stage of its growth.
function(mossbrick_add_if_present dir)
  if(EXISTS "${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()
