// The library's one exported symbol, `clap_entry`, and its plug-in factory with the one
// plug-in of this library. Compiled into every CLAP deliverable; ORVA_CLAP_ID and
// ORVA_CLAP_BFORMAT_* and ORVA_CLAP_AMBIX_* come from the build (cmake/OrvaClap.cmake), and so does
// kDeliverableInfo (orva_add_plugin).
#include <cstring>
#include <new>

#include "ClapDescriptor.h"
#include "ClapPlugin.h"

#if defined(_WIN32)
#define ORVA_CLAP_EXPORT __declspec(dllexport)
#else
#define ORVA_CLAP_EXPORT __attribute__((visibility("default")))
#endif

namespace {

const clap::Plugin* createPlugin(const clap::PluginFactory*, const clap::Host* host, const char* id) {
    const clap::PluginDescriptor* descriptor = pluginDescriptor();
    if (!descriptor || !host || !id || std::strcmp(id, descriptor->id) != 0) return nullptr;
    ClapPlugin* plugin = new (std::nothrow) ClapPlugin(host, descriptor);
    return plugin ? plugin->plugin() : nullptr;
}

const clap::PluginFactory factory = {
    [](const clap::PluginFactory*) { return pluginDescriptor() ? 1u : 0u; },
    [](const clap::PluginFactory*, std::uint32_t index) { return index == 0 ? pluginDescriptor() : nullptr; },
    createPlugin,
};

bool initEntry(const char*) {
    return describePlugin(ORVA_CLAP_ID, kDeliverableInfo, {ORVA_CLAP_BFORMAT_INPUTS, ORVA_CLAP_BFORMAT_OUTPUTS},
                          {ORVA_CLAP_AMBIX_INPUTS, ORVA_CLAP_AMBIX_OUTPUTS});
}

void deinitEntry() {}

const void* getFactory(const char* id) {
    return id && std::strcmp(id, clap::kPluginFactoryId) == 0 ? &factory : nullptr;
}

}  // namespace

extern "C" {
ORVA_CLAP_EXPORT extern const clap::PluginEntry clap_entry;
const clap::PluginEntry clap_entry = {clap::kVersion, initEntry, deinitEntry, getFactory};
}
