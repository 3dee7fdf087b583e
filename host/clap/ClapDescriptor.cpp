#include "ClapDescriptor.h"

#include "EffectIdentity.h"

namespace {

clap::PluginDescriptor descriptor{};
bool described = false;
PortSides bformatPorts{};
PortSides ambixPorts{};

}  // namespace

bool describePlugin(const char* id, const DeliverableInfo& info, PortSides bformat, PortSides ambix) {
    if (described) return true;
    bformatPorts = bformat;
    ambixPorts = ambix;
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

PortSides bformatSides() { return bformatPorts; }

PortSides ambixSides() { return ambixPorts; }
