# orva_add_clap(<name> SOURCES ... [LIBRARIES ...] [EDITOR <editor library>] [RESOURCES ...]
#               [BFORMAT_PORTS [INPUT] [OUTPUT]])
#
# The CLAP build of deliverable <name>: the same sources, libraries, editor and resources
# with the CLAP adapter in place of the VST 2 entry, as dist/<platform>/clap/<name>.clap
# exporting `clap_entry` only. Its plug-in id is org.orva.<name> without a leading "orva_"
# and with hyphens for underscores. orva_add_plugin calls it for every deliverable, and the
# target names are collected in the global property ORVA_CLAP_BUNDLES for the tests.
# BFORMAT_PORTS (see orva_add_plugin) makes those ports Ambisonic ones.
# orva_limit_exports(<target> <version script> <module definition>): the library exports
# only what the script (ELF) or definition file (Windows) names, carries its own C++
# runtime, and links only when every symbol is resolved.
function(orva_limit_exports target map def)
  if(WIN32)
    target_sources(${target} PRIVATE "${def}")
  else()
    target_link_options(${target} PRIVATE
      "-Wl,--version-script=${map}"
      -static-libstdc++ -static-libgcc
      # A ThreadSanitizer build leaves the runtime's symbols to the program that loads it.
      $<$<NOT:$<BOOL:${ORVA_SANITIZER_RUNTIME_IN_HOST}>>:-Wl,--no-undefined>)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map}")
  endif()
endfunction()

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
  cmake_parse_arguments(C "" "EDITOR" "SOURCES;LIBRARIES;RESOURCES;BFORMAT_PORTS" ${ARGN})
  set(target ${name}_clap)
  add_library(${target} MODULE ${C_SOURCES} "${ORVA_CLAP_ENTRY_SOURCE}")
  target_link_libraries(${target} PRIVATE orva_clap orva_host ${C_EDITOR} ${C_LIBRARIES})
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
  orva_clap_id(id ${name})
  set(bformat_inputs false)
  set(bformat_outputs false)
  if("INPUT" IN_LIST C_BFORMAT_PORTS)
    set(bformat_inputs true)
  endif()
  if("OUTPUT" IN_LIST C_BFORMAT_PORTS)
    set(bformat_outputs true)
  endif()
  target_compile_definitions(${target} PRIVATE ORVA_CLAP_ID="${id}" ORVA_CLAP_LIBRARY="${name}"
    ORVA_CLAP_BFORMAT_INPUTS=${bformat_inputs} ORVA_CLAP_BFORMAT_OUTPUTS=${bformat_outputs})
  if(C_EDITOR)
    target_link_libraries(${target} PRIVATE orva_gui)
    if(COMMAND orva_add_editor_resources)
      orva_add_editor_resources(${target} ${C_RESOURCES})
    endif()
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    PREFIX ""
    SUFFIX ".clap"
    LIBRARY_OUTPUT_DIRECTORY "${ORVA_CLAP_DIST_DIR}"
    RUNTIME_OUTPUT_DIRECTORY "${ORVA_CLAP_DIST_DIR}")
  orva_limit_exports(${target} "${ORVA_CLAP_EXPORTS_MAP}" "${ORVA_CLAP_EXPORTS_DEF}")
  orva_install_clap(${target})
  set_property(GLOBAL APPEND PROPERTY ORVA_CLAP_BUNDLES ${name})
endfunction()
