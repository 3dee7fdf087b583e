// The ambisonic extension: the conventions of the Ambisonic ports. The suite's B-format
// is the traditional one: channels in W X Y Z R S T U V order, every harmonic at most 1
// and W at 1/sqrt(2), which is what the extension's FuMa ordering with MaxN normalisation
// denotes. The higher-order family's ports carry AmbiX: ACN order with SN3D weights. Each
// port carries its one convention only, so a plug-in supports the conventions of its
// Ambisonic ports; one without any keeps the suite's traditional one.
#include "ClapDescriptor.h"
#include "ClapExtensionTables.h"
#include "ClapPlugin.h"

namespace {

constexpr clap::AmbisonicConfig kTraditional = {clap::kAmbisonicOrderingFuMa, clap::kAmbisonicNormalizationMaxN};
constexpr clap::AmbisonicConfig kAmbiX = {clap::kAmbisonicOrderingAcn, clap::kAmbisonicNormalizationSn3d};
constexpr std::int32_t kHighestAmbiXOrder = 7;

bool same(const clap::AmbisonicConfig& a, const clap::AmbisonicConfig& b) {
    return a.ordering == b.ordering && a.normalization == b.normalization;
}

// (order + 1)^2 channels for an order from 1 to kHighestAmbiXOrder.
bool isAmbiXWidth(std::int32_t channels) {
    for (std::int32_t order = 1; order <= kHighestAmbiXOrder; ++order)
        if (channels == (order + 1) * (order + 1)) return true;
    return false;
}

bool isConfigSupported(const clap::Plugin*, const clap::AmbisonicConfig* config) {
    if (!config) return false;
    const bool ambix = ambixSides().any();
    return (same(*config, kAmbiX) && ambix) || (same(*config, kTraditional) && (bformatSides().any() || !ambix));
}

bool getConfig(const clap::Plugin* plugin, bool isInput, std::uint32_t portIndex, clap::AmbisonicConfig* config) {
    if (!config || portIndex != 0) return false;
    const clap::AmbisonicConfig* carried = ambisonicPortConfig(ClapPlugin::of(plugin)->channels(isInput), isInput);
    if (!carried) return false;
    *config = *carried;
    return true;
}

}  // namespace

const clap::AmbisonicConfig* ambisonicPortConfig(std::int32_t channels, bool isInput) {
    if (bformatSides().on(isInput) && (channels == 4 || channels == 9)) return &kTraditional;
    if (ambixSides().on(isInput) && isAmbiXWidth(channels)) return &kAmbiX;
    return nullptr;
}

const clap::PluginAmbisonic clapAmbisonic = {isConfigSupported, getConfig};
