#include "ClapDescriptor.h"

#include "EffectIdentity.h"

namespace {

EffectIdentity identity;
std::string pluginId;
const char* features[4] = {};
clap::PluginDescriptor descriptor{};
bool described = false;
BFormatPorts bformatPorts{};

void chooseFeatures(bool spatial) {
    features[0] = "audio-effect";
    features[1] = spatial ? "surround" : "utility";
    features[2] = spatial ? "ambisonic" : nullptr;
    features[3] = nullptr;
}

}  // namespace

bool describePlugin(const char* id, const char* libraryName, BFormatPorts bformat) {
    if (described) return true;
    bformatPorts = bformat;
    if (!probeEffectIdentity(libraryName, identity)) return false;
    pluginId = id;
    chooseFeatures(identity.spatial);
    descriptor.clapVersion = clap::kVersion;
    descriptor.id = pluginId.c_str();
    descriptor.name = identity.name.c_str();
    descriptor.vendor = identity.vendor.c_str();
    descriptor.url = "";
    descriptor.manualUrl = "";
    descriptor.supportUrl = "";
    descriptor.version = identity.version.c_str();
    descriptor.description = "";
    descriptor.features = features;
    described = true;
    return true;
}

const clap::PluginDescriptor* pluginDescriptor() { return described ? &descriptor : nullptr; }

bool sideCarriesBFormat(bool isInput) { return isInput ? bformatPorts.inputs : bformatPorts.outputs; }
