// The library's exported entry points: GetPluginFactory, and the module calls the format
// asks for around it (InitDll/ExitDll on Windows, ModuleEntry/ModuleExit on Linux).
// GetPluginFactory takes no arguments, so it is the same call in either calling convention.
// Compiled into every VST 3 deliverable; kDeliverableInfo and ORVA_VST3_AMBIX_* come from
// the build (orva_add_plugin), and the symbol map exports these names only.
#include "Vst3Factory.h"

#if defined(_WIN32)
#define ORVA_VST3_EXPORT extern "C" __declspec(dllexport)
#else
#define ORVA_VST3_EXPORT extern "C" __attribute__((visibility("default")))
#endif

ORVA_VST3_EXPORT vst3::IPluginFactory* GetPluginFactory() {
    return vst3Factory(kDeliverableInfo, {ORVA_VST3_AMBIX_INPUTS, ORVA_VST3_AMBIX_OUTPUTS});
}

// The plug-in holds no module-wide resources, so entry and exit only answer success.
#if defined(_WIN32)
ORVA_VST3_EXPORT bool InitDll() { return true; }
ORVA_VST3_EXPORT bool ExitDll() { return true; }
#else
ORVA_VST3_EXPORT bool ModuleEntry(void*) { return true; }
ORVA_VST3_EXPORT bool ModuleExit() { return true; }
#endif
