# orva_add_lv2(<name> SOURCES ... [LIBRARIES ...] [EDITOR <editor library>]
#              [BFORMAT_PORTS [INPUT] [OUTPUT]] [AMBIX_PORTS [INPUT] [OUTPUT]])
#
# The LV2 build of deliverable <name> (Linux only; other platforms skip it): the
# deliverable's compiled sources (bitmaps included), libraries and editor with the LV2 adapter (host/lv2) in place of the
# VST 2 entry, as the bundle dist/<platform>/lv2/<name>.lv2 holding <name>.so (exporting
# lv2_descriptor and lv2ui_descriptor only), manifest.ttl, plugin.ttl and presets.ttl. The
# Turtle is written at build time by orva_lv2_turtle from the built VST 2 library. The
# plug-in's URI is urn:orva:lv2:<name>, its UI's that with "#ui". BFORMAT_PORTS sides are
# Ambisonic port groups with each channel's ACN, and so are AMBIX_PORTS sides, each channel
# named by its ACN; the deliverables in
# ORVA_LV2_CONVERTIBLE_PORTS carry B-format or AmbiX as their settings say, and their
# channels are named for both. orva_add_plugin calls it for every deliverable, and the names
# are collected in the global property ORVA_LV2_BUNDLES for the tests.
set(ORVA_LV2_ENTRY_SOURCE "${CMAKE_CURRENT_LIST_DIR}/../host/lv2/Lv2Entry.cpp")
get_filename_component(ORVA_LV2_ENTRY_SOURCE "${ORVA_LV2_ENTRY_SOURCE}" ABSOLUTE)
set(ORVA_LV2_EXPORTS_MAP "${CMAKE_CURRENT_LIST_DIR}/exports-lv2.map")
set(ORVA_LV2_DIST_DIR "${ORVA_DIST_DIR}/lv2")
set(ORVA_LV2_URI_BASE "urn:orva:lv2:")
set(ORVA_LV2_CONVERTIBLE_PORTS orva_convert)

set(ORVA_LV2_FOUND FALSE)
if(NOT WIN32)
  find_path(ORVA_LV2_INCLUDE_DIRS lv2/core/lv2.h)
  if(ORVA_LV2_INCLUDE_DIRS)
    set(ORVA_LV2_FOUND TRUE)
  else()
    message(WARNING "LV2 headers not found (Debian: apt-get install lv2-dev); the LV2 builds are skipped")
  endif()
endif()

function(orva_add_lv2 name)
  if(NOT ORVA_LV2_FOUND)
    return()
  endif()
  cmake_parse_arguments(L "" "EDITOR" "SOURCES;LIBRARIES;BFORMAT_PORTS;AMBIX_PORTS" ${ARGN})
  set(target ${name}_lv2)
  set(uri "${ORVA_LV2_URI_BASE}${name}")
  set(bundle "${ORVA_LV2_DIST_DIR}/${name}.lv2")
  set(editor false)
  set(flags)
  if(L_EDITOR)
    set(editor true)
    list(APPEND flags ui)
  endif()
  if("INPUT" IN_LIST L_BFORMAT_PORTS)
    list(APPEND flags bformat-in)
  endif()
  if("OUTPUT" IN_LIST L_BFORMAT_PORTS)
    list(APPEND flags bformat-out)
  endif()
  if("INPUT" IN_LIST L_AMBIX_PORTS)
    list(APPEND flags ambix-in)
  endif()
  if("OUTPUT" IN_LIST L_AMBIX_PORTS)
    list(APPEND flags ambix-out)
  endif()
  if(name IN_LIST ORVA_LV2_CONVERTIBLE_PORTS)
    list(APPEND flags convertible)
  endif()
  # The display name and vendor every format shows, as orva_add_plugin declares them.
  get_target_property(display_name ${name} ORVA_NAME)
  get_target_property(vendor ${name} ORVA_VENDOR)
  if(display_name)
    list(APPEND flags "name=${display_name}")
  endif()
  if(vendor)
    list(APPEND flags "vendor=${vendor}")
  endif()
  orva_add_adapted_module(${target} ${name} ADAPTER orva_lv2 ENTRY "${ORVA_LV2_ENTRY_SOURCE}"
    EXPORTS_MAP "${ORVA_LV2_EXPORTS_MAP}" EXPORTS_DEF ""
    DEFINITIONS ORVA_LV2_URI="${uri}" ORVA_LV2_EDITOR=${editor}
    SOURCES ${L_SOURCES} LIBRARIES ${L_LIBRARIES} EDITOR ${L_EDITOR})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${bundle}")
  add_custom_command(OUTPUT "${bundle}/manifest.ttl" "${bundle}/plugin.ttl" "${bundle}/presets.ttl"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${bundle}"
    COMMAND orva_lv2_turtle "$<TARGET_FILE:${name}>" "${uri}" "${bundle}" "${name}.so" ${flags}
    DEPENDS ${name} orva_lv2_turtle
    COMMENT "Describing ${name}.lv2"
    VERBATIM)
  add_custom_target(${target}_turtle DEPENDS "${bundle}/manifest.ttl")
  add_dependencies(${target} ${target}_turtle)
  orva_install_lv2("${bundle}")
  set_property(GLOBAL APPEND PROPERTY ORVA_LV2_BUNDLES ${name})
endfunction()
