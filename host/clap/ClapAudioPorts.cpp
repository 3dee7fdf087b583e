// The audio-ports extension: one main input port and one main output port with the
// plug-in's channel counts (a side without channels has no port). A side the build
// declares B-format is an Ambisonic port of four (first order) or nine (second order)
// channels, one it declares AmbiX an Ambisonic port of (order + 1)^2 channels up to order 7
// (ambisonicPortConfig); a one-channel port is mono; other ports (loudspeaker feeds, the converter's
// channels) have no standard type that describes them.
#include <cstdio>

#include "ClapDescriptor.h"
#include "ClapExtensionTables.h"
#include "ClapPlugin.h"

namespace {

const char* portType(std::int32_t channels, bool isInput) {
    if (channels == 1) return clap::kPortMono;
    return ambisonicPortConfig(channels, isInput) ? clap::kPortAmbisonic : nullptr;
}

bool portInfo(const clap::Plugin* plugin, std::uint32_t index, bool isInput, clap::AudioPortInfo* info) {
    const std::int32_t channels = ClapPlugin::of(plugin)->channels(isInput);
    if (!info || index != 0 || channels <= 0) return false;
    *info = clap::AudioPortInfo{};
    info->id = 0;
    std::snprintf(info->name, sizeof info->name, "%s", isInput ? "Input" : "Output");
    info->flags = clap::kAudioPortIsMain;
    info->channelCount = static_cast<std::uint32_t>(channels);
    info->portType = portType(channels, isInput);
    info->inPlacePair = clap::kInvalidId;
    return true;
}

}  // namespace

const clap::PluginAudioPorts clapAudioPorts = {
    [](const clap::Plugin* plugin, bool isInput) { return ClapPlugin::of(plugin)->channels(isInput) > 0 ? 1u : 0u; },
    portInfo,
};
