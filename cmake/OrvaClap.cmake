# orva_add_clap(<name> SOURCES ... [LIBRARIES ...] [EDITOR <editor library>]
#               [BFORMAT_PORTS [INPUT] [OUTPUT]] [AMBIX_PORTS [INPUT] [OUTPUT]])
#
# The CLAP build of deliverable <name>: the deliverable's compiled sources (bitmaps included),
# libraries and editor with the CLAP adapter in place of the VST 2 entry, as
# dist/<platform>/clap/<name>.clap exporting `clap_entry` only. Its plug-in id is org.orva.<name> without a leading "orva_"
# and with hyphens for underscores. orva_add_plugin calls it for every deliverable, and the
# target names are collected in the global property ORVA_CLAP_BUNDLES for the tests.
# BFORMAT_PORTS and AMBIX_PORTS (see orva_add_plugin) make those ports Ambisonic ones, in
# FuMa order with MaxN weights and in ACN order with SN3D weights.
set(ORVA_CLAP_ENTRY_SOURCE "${CMAKE_CURRENT_LIST_DIR}/../host/clap/ClapEntry.cpp")
get_filename_component(ORVA_CLAP_ENTRY_SOURCE "${ORVA_CLAP_ENTRY_SOURCE}" ABSOLUTE)
set(ORVA_CLAP_EXPORTS_MAP "${CMAKE_CURRENT_LIST_DIR}/exports-clap.map")
set(ORVA_CLAP_EXPORTS_DEF "${CMAKE_CURRENT_LIST_DIR}/exports-clap.def")
set(ORVA_CLAP_DIST_DIR "${ORVA_DIST_DIR}/clap")

function(orva_clap_id out name)
  string(REGEX REPLACE "^orva_" "" short "${name}")
  string(REPLACE "_" "-" short "${short}")
  set(${out} "org.orva.${short}" PARENT_SCOPE)
endfunction()

function(orva_add_clap name)
  cmake_parse_arguments(C "" "EDITOR" "SOURCES;LIBRARIES;BFORMAT_PORTS;AMBIX_PORTS" ${ARGN})
  set(target ${name}_clap)
  orva_clap_id(id ${name})
  foreach(kind IN ITEMS bformat ambix)
    string(TOUPPER ${kind} upper)
    set(${kind}_inputs false)
    set(${kind}_outputs false)
    if("INPUT" IN_LIST C_${upper}_PORTS)
      set(${kind}_inputs true)
    endif()
    if("OUTPUT" IN_LIST C_${upper}_PORTS)
      set(${kind}_outputs true)
    endif()
  endforeach()
  orva_add_adapted_module(${target} ${name} ADAPTER orva_clap ENTRY "${ORVA_CLAP_ENTRY_SOURCE}"
    EXPORTS_MAP "${ORVA_CLAP_EXPORTS_MAP}" EXPORTS_DEF "${ORVA_CLAP_EXPORTS_DEF}"
    DEFINITIONS ORVA_CLAP_ID="${id}"
      ORVA_CLAP_BFORMAT_INPUTS=${bformat_inputs} ORVA_CLAP_BFORMAT_OUTPUTS=${bformat_outputs}
      ORVA_CLAP_AMBIX_INPUTS=${ambix_inputs} ORVA_CLAP_AMBIX_OUTPUTS=${ambix_outputs}
    SOURCES ${C_SOURCES} LIBRARIES ${C_LIBRARIES} EDITOR ${C_EDITOR})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    PREFIX ""
    SUFFIX ".clap"
    LIBRARY_OUTPUT_DIRECTORY "${ORVA_CLAP_DIST_DIR}"
    RUNTIME_OUTPUT_DIRECTORY "${ORVA_CLAP_DIST_DIR}")
  orva_install_clap(${target})
  set_property(GLOBAL APPEND PROPERTY ORVA_CLAP_BUNDLES ${name})
endfunction()
