# orva_add_vst3(<name> SOURCES ... [LIBRARIES ...] [EDITOR <editor library>]
#               [BFORMAT_PORTS [INPUT] [OUTPUT]] [AMBIX_PORTS [INPUT] [OUTPUT]])
#
# The VST 3 build of deliverable <name>: the deliverable's compiled sources (bitmaps
# included), libraries and editor with the VST 3 adapter (host/vst3) in place of the VST 2
# entry, as the bundle
# dist/<platform>/vst3/<name>.vst3 with its binary where the format's bundle layout puts it:
# Contents/x86_64-linux/<name>.so, Contents/x86-win/<name>.vst3 (32-bit Windows) or
# Contents/x86_64-win/<name>.vst3 (64-bit Windows). It exports GetPluginFactory and the
# platform's module entry and exit only. orva_add_plugin calls it for every deliverable, and
# the names are collected in the global property ORVA_VST3_BUNDLES for the tests.
# BFORMAT_PORTS is accepted as orva_add_plugin passes it: B-format buses, like the other
# plain ones, take arrangements by their channel counts (Vst3Buses.h). AMBIX_PORTS buses take
# the format's Ambisonic (ACN) arrangement for their channel counts.
set(ORVA_VST3_ENTRY_SOURCE "${CMAKE_CURRENT_LIST_DIR}/../host/vst3/Vst3Entry.cpp")
get_filename_component(ORVA_VST3_ENTRY_SOURCE "${ORVA_VST3_ENTRY_SOURCE}" ABSOLUTE)
set(ORVA_VST3_EXPORTS_MAP "${CMAKE_CURRENT_LIST_DIR}/exports-vst3.map")
set(ORVA_VST3_EXPORTS_DEF "${CMAKE_CURRENT_LIST_DIR}/exports-vst3.def")
set(ORVA_VST3_DIST_DIR "${ORVA_DIST_DIR}/vst3")

# The bundle's folder for this platform's binary and the binary's file name ending.
if(ORVA_PLATFORM STREQUAL "win32")
  set(ORVA_VST3_ARCH_DIR "x86-win")
elseif(WIN32)
  set(ORVA_VST3_ARCH_DIR "x86_64-win")
else()
  set(ORVA_VST3_ARCH_DIR "x86_64-linux")
endif()
set(ORVA_VST3_SUFFIX ".so")
if(WIN32)
  set(ORVA_VST3_SUFFIX ".vst3")
endif()

function(orva_add_vst3 name)
  cmake_parse_arguments(V "" "EDITOR" "SOURCES;LIBRARIES;BFORMAT_PORTS;AMBIX_PORTS" ${ARGN})
  set(target ${name}_vst3)
  set(ambix_inputs false)
  set(ambix_outputs false)
  if("INPUT" IN_LIST V_AMBIX_PORTS)
    set(ambix_inputs true)
  endif()
  if("OUTPUT" IN_LIST V_AMBIX_PORTS)
    set(ambix_outputs true)
  endif()
  orva_add_adapted_module(${target} ${name} ADAPTER orva_vst3 ENTRY "${ORVA_VST3_ENTRY_SOURCE}"
    EXPORTS_MAP "${ORVA_VST3_EXPORTS_MAP}" EXPORTS_DEF "${ORVA_VST3_EXPORTS_DEF}"
    DEFINITIONS ORVA_VST3_AMBIX_INPUTS=${ambix_inputs} ORVA_VST3_AMBIX_OUTPUTS=${ambix_outputs}
    SOURCES ${V_SOURCES} LIBRARIES ${V_LIBRARIES} EDITOR ${V_EDITOR})
  set(binary_dir "${ORVA_VST3_DIST_DIR}/${name}.vst3/Contents/${ORVA_VST3_ARCH_DIR}")
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    PREFIX ""
    SUFFIX "${ORVA_VST3_SUFFIX}"
    LIBRARY_OUTPUT_DIRECTORY "${binary_dir}"
    RUNTIME_OUTPUT_DIRECTORY "${binary_dir}")
  orva_install_vst3("${ORVA_VST3_DIST_DIR}/${name}.vst3")
  set_property(GLOBAL APPEND PROPERTY ORVA_VST3_BUNDLES ${name})
endfunction()
