#include "ClapDescriptor.h"

#include "EffectIdentity.h"

namespace {

clap::PluginDescriptor descriptor{};
bool described = false;
BFormatPorts bformatPorts{};

}  // namespace

bool describePlugin(const char* id, const DeliverableInfo& info, BFormatPorts bformat) {
    if (described) return true;
    bformatPorts = bformat;
    EffectIdentity probed;
    if (!probeEffectIdentity(probed)) return false;
    descriptor.clapVersion = clap::kVersion;
    descriptor.id = id;
    descriptor.name = info.name;
    descriptor.vendor = info.vendor;
    descriptor.url = "";
    descriptor.manualUrl = "";
    descriptor.supportUrl = "";
    descriptor.version = info.version;
    descriptor.description = "";
    descriptor.features = info.clapFeatures;
    described = true;
    return true;
}

const clap::PluginDescriptor* pluginDescriptor() { return described ? &descriptor : nullptr; }

bool sideCarriesBFormat(bool isInput) { return isInput ? bformatPorts.inputs : bformatPorts.outputs; }
