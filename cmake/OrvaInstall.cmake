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
# orva_format_folder(<cache variable> <format> <description>): the cache variable naming a
# format's folder, by default ~/.<format> on Linux and install/<platform>/<format>/ under
# the source tree for the Windows builds.
function(orva_format_folder variable format description)
  set(folder "$ENV{HOME}/.${format}")
  if(WIN32)
    set(folder "${CMAKE_SOURCE_DIR}/install/${ORVA_PLATFORM}/${format}")
  endif()
  set(${variable} "${folder}" CACHE PATH "${description}")
endfunction()

orva_format_folder(ORVA_CLAP_INSTALL_DIR clap "CLAP folder the CLAP deliverables install into")

# Installs one file or folder (a path or generator expression) into the folder named by the
# environment variable <env> at install time, else <default folder>, as component <component>.
function(orva_install_into_folder path env default_dir component)
  install(CODE "
    set(dir \"\$ENV{${env}}\")
    if(NOT dir)
      set(dir \"${default_dir}\")
    endif()
    file(INSTALL \"${path}\" DESTINATION \"\${dir}\")" COMPONENT ${component})
endfunction()

# Called by orva_add_clap for every CLAP deliverable.
function(orva_install_clap target)
  orva_install_into_folder("$<TARGET_FILE:${target}>" ORVA_CLAP_DIR "${ORVA_CLAP_INSTALL_DIR}" clap)
endfunction()

orva_install_into_folder("${CMAKE_SOURCE_DIR}/resources/rigdecoder/testtone.wav" ORVA_CLAP_DIR
  "${ORVA_CLAP_INSTALL_DIR}" clap)

# The VST 3 bundles install whole (the rig decoder's carries its testtone.wav) into a VST 3
# folder (component "vst3"): ~/.vst3 on Linux, install/<platform>/vst3/ under the source
# tree for the Windows builds (on Windows itself the documented folder is
# "C:\Program Files\Common Files\VST3"). ORVA_VST3_DIR in the environment at install time
# names another folder; tools/install.sh --vst3-prefix sets it.
orva_format_folder(ORVA_VST3_INSTALL_DIR vst3 "VST 3 folder the VST 3 bundles install into")

# Called by orva_add_vst3 for every bundle.
function(orva_install_vst3 bundle)
  orva_install_into_folder("${bundle}" ORVA_VST3_DIR "${ORVA_VST3_INSTALL_DIR}" vst3)
endfunction()

# The LV2 bundles install whole (the rig decoder's carries its testtone.wav) into an LV2
# folder (component "lv2", Linux only): ~/.lv2 unless ORVA_LV2_DIR in the environment at
# install time names another; tools/install.sh --lv2-prefix sets it.
if(NOT WIN32)
  orva_format_folder(ORVA_LV2_INSTALL_DIR lv2 "LV2 folder the LV2 bundles install into")
endif()

# Called by orva_add_lv2 for every bundle.
function(orva_install_lv2 bundle)
  orva_install_into_folder("${bundle}" ORVA_LV2_DIR "${ORVA_LV2_INSTALL_DIR}" lv2)
endfunction()
