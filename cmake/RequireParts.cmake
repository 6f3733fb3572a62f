# A part of the tree that is missing stops the configuration with an error naming it, so a broken
# checkout or a renamed target can never produce a green build that simply left something out.

# add_subdirectory for a folder that must exist and carry a CMakeLists.txt.
function(brindle_add_required_subdirectory dir)
  if(IS_ABSOLUTE "${dir}")
    set(_path "${dir}")
  else()
    set(_path "${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  endif()
  if(NOT EXISTS "${_path}/CMakeLists.txt")
    message(FATAL_ERROR "required folder ${_path} has no CMakeLists.txt")
  endif()
  add_subdirectory("${_path}" ${ARGN})
endfunction()

# Targets a folder builds on; each must have been defined by an earlier folder.
function(brindle_require_targets)
  foreach(_target IN LISTS ARGN)
    if(NOT TARGET ${_target})
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR} needs the target ${_target}, which the build does not define")
    endif()
  endforeach()
endfunction()
