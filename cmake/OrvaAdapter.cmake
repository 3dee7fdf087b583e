# What the plug-in format builds (OrvaClap.cmake, OrvaVst3.cmake) share.
#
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

# orva_add_adapted_module(<target> <deliverable> ADAPTER <library> ENTRY <source>
#   EXPORTS_MAP <map> EXPORTS_DEF <def> [DEFINITIONS ...] [SOURCES ...] [LIBRARIES ...]
#   [EDITOR <editor library>])
#
# A deliverable built as another format's module: its own sources (compiled, bitmaps
# included), libraries and editor with the format's adapter library and entry source in
# place of the VST 2 entry, exporting what the format's export lists name.
function(orva_add_adapted_module target name)
  cmake_parse_arguments(A "" "ADAPTER;ENTRY;EXPORTS_MAP;EXPORTS_DEF;EDITOR" "DEFINITIONS;SOURCES;LIBRARIES"
    ${ARGN})
  add_library(${target} MODULE ${A_SOURCES} "${A_ENTRY}")
  target_link_libraries(${target} PRIVATE ${A_ADAPTER} orva_host ${A_EDITOR} ${A_LIBRARIES})
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target} PRIVATE ${A_DEFINITIONS})
  if(A_EDITOR)
    target_link_libraries(${target} PRIVATE orva_gui)
  endif()
  orva_limit_exports(${target} "${A_EXPORTS_MAP}" "${A_EXPORTS_DEF}")
endfunction()
