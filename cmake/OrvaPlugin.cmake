# orva_add_editor(<name> SOURCES ... [LIBRARIES ...])
#
# An editor library: an editor build's editor (and whatever else of the build is not the
# entry point), compiled once against the toolkit's API (orva_gui_api) and no backend. Its
# folder is on its users' include path and its LIBRARIES (the plug-in class) come with it.
# The editor build, its headless twin and the test programs all link this one library,
# each beside the toolkit backend it runs on, so an editor's files are listed only here.
#
# orva_add_plugin(<name> SOURCES ... [LIBRARIES ...] [TEST_ONLY] [EDITOR <editor library>]
#                 [RESOURCES ...] [BFORMAT_PORTS [INPUT] [OUTPUT]] [GOLDEN [RATE_DEPENDENT]])
#
# Builds one VST 2 library named <name> into dist/<platform>/ (test-only libraries into
# dist/<platform>/test-only/). The library exports `VSTPluginMain` and `main` only. Every
# deliverable (not test-only) is also built as a CLAP plug-in (orva_add_clap, OrvaClap.cmake)
# and as a VST 3 bundle (orva_add_vst3, OrvaVst3.cmake).
# EDITOR links the editor library and the editor toolkit; RESOURCES lists the editor's
# resource scripts (.rc) for Windows and bitmap files for the other platforms (handled by
# the toolkit). In native Linux test builds an EDITOR library also gets a headless twin,
# test-only/<name>_headless: the same sources and editor library on the shared headless
# toolkit, so tests load it as a host does and drive its editor with scripted input.
# BFORMAT_PORTS names the sides whose channels carry the suite's B-format (W X Y Z, and
# R S T U V at second order); the plug-in formats that can say so declare those ports as
# Ambisonic. The list is kept on the target as property ORVA_BFORMAT_PORTS.
# GOLDEN puts the deliverable's signal path into the golden renders, render-tool tests and
# thread storms (an editor twin that shares its plain build's signal path leaves it out);
# RATE_DEPENDENT says its output changes with the sample rate (the sample-rate path test
# then also requires a different render at another rate).
# Every deliverable's name is collected in the global property ORVA_DELIVERABLES, from
# which the tests and scripts take their lists (tests/CMakeLists.txt writes them out).
set(ORVA_ENTRY_SOURCE "${CMAKE_CURRENT_LIST_DIR}/../host/PluginEntry.cpp")
get_filename_component(ORVA_ENTRY_SOURCE "${ORVA_ENTRY_SOURCE}" ABSOLUTE)
set(ORVA_EXPORTS_MAP "${CMAKE_CURRENT_LIST_DIR}/exports.map")
set(ORVA_EXPORTS_DEF "${CMAKE_CURRENT_LIST_DIR}/exports.def")

function(orva_add_editor name)
  cmake_parse_arguments(E "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${name} STATIC ${E_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC orva_gui_api ${E_LIBRARIES})
endfunction()

function(orva_add_plugin name)
  cmake_parse_arguments(P "TEST_ONLY;HEADLESS;GOLDEN;RATE_DEPENDENT" "EDITOR" "SOURCES;LIBRARIES;RESOURCES;BFORMAT_PORTS" ${ARGN})
  foreach(side IN LISTS P_BFORMAT_PORTS)
    if(NOT side MATCHES "^(INPUT|OUTPUT)$")
      message(FATAL_ERROR "orva_add_plugin(${name}): BFORMAT_PORTS takes INPUT and OUTPUT, not ${side}")
    endif()
  endforeach()
  add_library(${name} MODULE ${P_SOURCES} "${ORVA_ENTRY_SOURCE}")
  target_link_libraries(${name} PRIVATE orva_host ${P_EDITOR} ${P_LIBRARIES})
  if(P_EDITOR)
    if(P_HEADLESS)
      target_link_libraries(${name} PRIVATE orva_gui_headless_shared)
      orva_embed_bitmaps(${name} ${P_RESOURCES})
    else()
      target_link_libraries(${name} PRIVATE orva_gui)
      if(COMMAND orva_add_editor_resources)
        orva_add_editor_resources(${name} ${P_RESOURCES})
      endif()
    endif()
    if(NOT P_HEADLESS AND TARGET orva_gui_headless_shared)
      orva_add_plugin(${name}_headless TEST_ONLY HEADLESS EDITOR ${P_EDITOR}
        SOURCES ${P_SOURCES} LIBRARIES ${P_LIBRARIES} RESOURCES ${P_RESOURCES})
      target_include_directories(${name}_headless PRIVATE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    endif()
  endif()

  set(out "${ORVA_DIST_DIR}")
  if(P_TEST_ONLY)
    set(out "${ORVA_DIST_DIR}/test-only")
  else()
    orva_install_deliverable(${name})
    set_property(GLOBAL APPEND PROPERTY ORVA_DELIVERABLES ${name})
    set(has_editor FALSE)
    if(P_EDITOR)
      set(has_editor TRUE)
    endif()
    set_target_properties(${name} PROPERTIES ORVA_GOLDEN ${P_GOLDEN} ORVA_RATE_DEPENDENT ${P_RATE_DEPENDENT}
      ORVA_HAS_EDITOR ${has_editor})
    foreach(format clap vst3)
      cmake_language(CALL orva_add_${format} ${name} SOURCES ${P_SOURCES} LIBRARIES ${P_LIBRARIES}
        EDITOR ${P_EDITOR} RESOURCES ${P_RESOURCES} BFORMAT_PORTS ${P_BFORMAT_PORTS})
    endforeach()
  endif()
  set_target_properties(${name} PROPERTIES
    ORVA_BFORMAT_PORTS "${P_BFORMAT_PORTS}"
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${out}"
    RUNTIME_OUTPUT_DIRECTORY "${out}")

  orva_limit_exports(${name} "${ORVA_EXPORTS_MAP}" "${ORVA_EXPORTS_DEF}")
endfunction()
