# Turns a MODULE target into a VST 3 bundle in the build tree and installs it:
#   Linux:   <build>/VST3/<name>.vst3/Contents/x86_64-linux/<name>.so
#   Windows: <build>/VST3/<name>.vst3/Contents/x86_64-win/<name>.vst3
# Only the module's entry points are exported (version script on Linux, dllexport on Windows).
# Sets, in the caller's parent scope and as global properties, BRINDLE_BUNDLE_DIR (the bundle folder)
# and BRINDLE_BUNDLE_BINARY (the module file), so the host tool and its tests can find the bundle.
option(BRINDLE_INSTALL_USER "Install the bundle into ~/.vst3 instead of <prefix>/lib/vst3" OFF)

function(brindle_vst3_bundle target)
  set(_name "${target}")
  set(_bundle "${CMAKE_BINARY_DIR}/VST3/${_name}.vst3")
  if(WIN32)
    set(_arch_dir "x86_64-win")
    set(_suffix ".vst3")
  else()
    set(_arch_dir "x86_64-linux")
    set(_suffix ".so")
  endif()
  set(_out_dir "${_bundle}/Contents/${_arch_dir}")
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    SUFFIX "${_suffix}"
    OUTPUT_NAME "${_name}"
    LIBRARY_OUTPUT_DIRECTORY "${_out_dir}"
    RUNTIME_OUTPUT_DIRECTORY "${_out_dir}"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(NOT WIN32 AND NOT APPLE)
    set(_map "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vst3-exports.map")
    target_link_options(${target} PRIVATE "-Wl,--version-script=${_map}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${_map}")
    # Catch a missing symbol at link time rather than at the host's dlopen. Sanitizer runtimes are
    # provided by the host process, so the check is left out in those builds.
    if(NOT BRINDLE_SANITIZE)
      target_link_options(${target} PRIVATE "-Wl,--no-undefined")
    endif()
  endif()

  # Component "bundle" always means <prefix>/lib/vst3: the Debian package is made from it, also in a
  # build that installs into the user's folder.
  if(BRINDLE_INSTALL_USER)
    if(WIN32)
      set(_user_dest "$ENV{USERPROFILE}/.vst3")
    else()
      set(_user_dest "$ENV{HOME}/.vst3")
    endif()
    install(DIRECTORY "${_bundle}" DESTINATION "${_user_dest}" USE_SOURCE_PERMISSIONS COMPONENT user_bundle)
    install(DIRECTORY "${_bundle}" DESTINATION "lib/vst3" USE_SOURCE_PERMISSIONS COMPONENT bundle
            EXCLUDE_FROM_ALL)
  else()
    install(DIRECTORY "${_bundle}" DESTINATION "lib/vst3" USE_SOURCE_PERMISSIONS COMPONENT bundle)
  endif()

  set(BRINDLE_BUNDLE_DIR "${_bundle}" PARENT_SCOPE)
  set(BRINDLE_BUNDLE_BINARY "${_out_dir}/${_name}${_suffix}" PARENT_SCOPE)
  set_property(GLOBAL PROPERTY BRINDLE_BUNDLE_DIR "${_bundle}")
  set_property(GLOBAL PROPERTY BRINDLE_BUNDLE_BINARY "${_out_dir}/${_name}${_suffix}")
endfunction()
