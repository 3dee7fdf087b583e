# orva_add_subdirectories(<folder>)
#
# Adds every direct subfolder of <folder> that has a CMakeLists.txt, so a new plug-in, test
# or tool folder needs no line elsewhere.
function(orva_add_subdirectories folder)
  file(GLOB dirs LIST_DIRECTORIES true "${folder}/*")
  foreach(dir IN LISTS dirs)
    if(EXISTS "${dir}/CMakeLists.txt")
      add_subdirectory("${dir}")
    endif()
  endforeach()
endfunction()
