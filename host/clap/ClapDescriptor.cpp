#include "ClapDescriptor.h"

#include <exception>
#include <string>

#include "EffectInstance.h"

namespace {

struct DescriptorTexts {
    std::string id, name, vendor, version;
};

DescriptorTexts texts;
const char* features[4] = {};
clap::PluginDescriptor descriptor{};
bool described = false;
BFormatPorts bformatPorts{};

// B-format widths: four channels (first order) and nine (second order).
bool carriesBFormat(std::int32_t channels) { return channels == 4 || channels == 9; }

void chooseFeatures(const EffectInstance& probe) {
    const AEffect& record = probe.record();
    const std::intptr_t category = probe.dispatch(effGetPlugCategory);
    const bool spatial = category == kPlugCategSpacializer || category == kPlugSurroundFx ||
                         carriesBFormat(record.numInputs) || carriesBFormat(record.numOutputs);
    features[0] = "audio-effect";
    features[1] = spatial ? "surround" : "utility";
    features[2] = spatial ? "ambisonic" : nullptr;
    features[3] = nullptr;
}

std::string firstNonEmpty(const std::string& a, const std::string& b, const char* fallback) {
    return !a.empty() ? a : (!b.empty() ? b : std::string(fallback));
}

}  // namespace

bool describePlugin(const char* id, const char* libraryName, BFormatPorts bformat) {
    if (described) return true;
    bformatPorts = bformat;
    try {
        const auto probe = EffectInstance::create();
        if (!probe) return false;
        texts.id = id;
        texts.name = firstNonEmpty(probe->text(effGetEffectName), probe->text(effGetProductString), libraryName);
        texts.vendor = probe->text(effGetVendorString);
        texts.version = std::to_string(probe->dispatch(effGetVendorVersion));
        chooseFeatures(*probe);
    } catch (const std::exception&) {
        return false;
    }
    descriptor.clapVersion = clap::kVersion;
    descriptor.id = texts.id.c_str();
    descriptor.name = texts.name.c_str();
    descriptor.vendor = texts.vendor.c_str();
    descriptor.url = "";
    descriptor.manualUrl = "";
    descriptor.supportUrl = "";
    descriptor.version = texts.version.c_str();
    descriptor.description = "";
    descriptor.features = features;
    described = true;
    return true;
}

const clap::PluginDescriptor* pluginDescriptor() { return described ? &descriptor : nullptr; }

bool sideCarriesBFormat(bool isInput) { return isInput ? bformatPorts.inputs : bformatPorts.outputs; }
