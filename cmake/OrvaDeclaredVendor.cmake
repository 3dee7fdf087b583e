# orva_pass_declared_vendors()
#
# Gives every deliverable's VST 2 library (and its headless twin) the VENDOR its
# orva_add_plugin declaration names, as ORVA_DECLARED_VENDOR for the entry point
# (host/PluginEntry.cpp), so the VST 2 build answers the same vendor as the CLAP, VST 3 and
# LV2 builds from the one declaration. Called once every plug-in folder is added.
function(orva_pass_declared_vendors)
  get_property(deliverables GLOBAL PROPERTY ORVA_DELIVERABLES)
  foreach(name IN LISTS deliverables)
    get_target_property(vendor ${name} ORVA_VENDOR)
    foreach(target IN ITEMS ${name} ${name}_headless)
      if(TARGET ${target})
        target_compile_definitions(${target} PRIVATE "ORVA_DECLARED_VENDOR=\"${vendor}\"")
      endif()
    endforeach()
  endforeach()
endfunction()
