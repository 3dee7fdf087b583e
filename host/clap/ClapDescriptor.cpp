#include "ClapDescriptor.h"

#include "EffectIdentity.h"

namespace {

EffectIdentity identity;
std::string pluginId;
const char* features[4] = {};
clap::PluginDescriptor descriptor{};
bool described = false;

void chooseFeatures(bool spatial) {
    features[0] = "audio-effect";
    features[1] = spatial ? "surround" : "utility";
    features[2] = spatial ? "ambisonic" : nullptr;
    features[3] = nullptr;
}

}  // namespace

bool describePlugin(const char* id, const char* libraryName) {
    if (described) return true;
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
