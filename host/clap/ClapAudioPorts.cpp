// The audio-ports extension: one main input port and one main output port
// with the plug-in's channel counts (a side without channels has no port). The suite's
// B-format ports carry W, X, Y, Z (and R to V) with W at -3 dB; the ambisonic extension's
// normalisations have no such value, so no port type is declared for them rather than a
// false one. A one-channel port is declared mono.
#include <cstdio>

#include "ClapExtensionTables.h"
#include "ClapPlugin.h"

namespace {

std::int32_t channelCount(const clap::Plugin* plugin, bool isInput) {
    const EffectInstance* effect = ClapPlugin::of(plugin)->effect();
    if (!effect) return 0;
    return isInput ? effect->record().numInputs : effect->record().numOutputs;
}

bool portInfo(const clap::Plugin* plugin, std::uint32_t index, bool isInput, clap::AudioPortInfo* info) {
    const std::int32_t channels = channelCount(plugin, isInput);
    if (!info || index != 0 || channels <= 0) return false;
    *info = clap::AudioPortInfo{};
    info->id = 0;
    std::snprintf(info->name, sizeof info->name, "%s", isInput ? "Input" : "Output");
    info->flags = clap::kAudioPortIsMain;
    info->channelCount = static_cast<std::uint32_t>(channels);
    info->portType = channels == 1 ? clap::kPortMono : nullptr;
    info->inPlacePair = clap::kInvalidId;
    return true;
}

}  // namespace

const clap::PluginAudioPorts clapAudioPorts = {
    [](const clap::Plugin* plugin, bool isInput) { return channelCount(plugin, isInput) > 0 ? 1u : 0u; },
    portInfo,
};
