# `cmake --install build/<preset>` (or tools/install.sh) copies this platform's deliverables
# into a VST 2 folder: ~/.vst on Linux unless --prefix names another. The Windows builds
# install into install/<platform>/ under the source tree unless a prefix is given (for
# example a Wine prefix's "drive_c/Program Files/VSTPlugins"). Test-only libraries never
# install; the rig decoder's testtone.wav goes beside the libraries, where it looks.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  if(WIN32)
    set(default_prefix "${CMAKE_SOURCE_DIR}/install/${ORVA_PLATFORM}")
  else()
    set(default_prefix "$ENV{HOME}/.vst")
  endif()
  set(CMAKE_INSTALL_PREFIX "${default_prefix}" CACHE PATH "VST 2 folder the deliverables install into" FORCE)
endif()

# Called by orva_add_plugin for every library that is not test-only.
function(orva_install_deliverable name)
  install(TARGETS ${name} LIBRARY DESTINATION . RUNTIME DESTINATION .)
endfunction()

install(FILES "${CMAKE_SOURCE_DIR}/resources/rigdecoder/testtone.wav" DESTINATION .)

# The CLAP deliverables install into a CLAP folder of their own (component "clap"): ~/.clap
# on Linux, install/<platform>/clap/ under the source tree for the Windows builds (on
# Windows itself the usual folder is "Common Files/CLAP"). ORVA_CLAP_DIR in the environment
# at install time names another folder; tools/install.sh --clap-prefix sets it.
if(WIN32)
  set(default_clap_dir "${CMAKE_SOURCE_DIR}/install/${ORVA_PLATFORM}/clap")
else()
  set(default_clap_dir "$ENV{HOME}/.clap")
endif()
set(ORVA_CLAP_INSTALL_DIR "${default_clap_dir}" CACHE PATH "CLAP folder the CLAP deliverables install into")

# Installs one file (a path or generator expression) into the CLAP folder.
function(orva_install_into_clap_folder file)
  install(CODE "
    set(clap_dir \"\$ENV{ORVA_CLAP_DIR}\")
    if(NOT clap_dir)
      set(clap_dir \"${ORVA_CLAP_INSTALL_DIR}\")
    endif()
    file(INSTALL \"${file}\" DESTINATION \"\${clap_dir}\")" COMPONENT clap)
endfunction()

# Called by orva_add_clap for every CLAP deliverable.
function(orva_install_clap target)
  orva_install_into_clap_folder("$<TARGET_FILE:${target}>")
endfunction()

orva_install_into_clap_folder("${CMAKE_SOURCE_DIR}/resources/rigdecoder/testtone.wav")
