// The ambisonic extension: the conventions of the Ambisonic ports. The suite's B-format
// is the traditional one: channels in W X Y Z R S T U V order, every harmonic at most 1
// and W at 1/sqrt(2), which is what the extension's FuMa ordering with MaxN normalisation
// denotes. The ports carry nothing else, so that is the only configuration supported.
#include "ClapExtensionTables.h"
#include "ClapPlugin.h"

namespace {

constexpr clap::AmbisonicConfig kSuiteConvention = {clap::kAmbisonicOrderingFuMa, clap::kAmbisonicNormalizationMaxN};

bool isConfigSupported(const clap::Plugin*, const clap::AmbisonicConfig* config) {
    return config && config->ordering == kSuiteConvention.ordering &&
           config->normalization == kSuiteConvention.normalization;
}

bool getConfig(const clap::Plugin* plugin, bool isInput, std::uint32_t portIndex, clap::AmbisonicConfig* config) {
    if (!config || portIndex != 0 || !isAmbisonicPort(ClapPlugin::of(plugin)->channels(isInput), isInput)) return false;
    *config = kSuiteConvention;
    return true;
}

}  // namespace

const clap::PluginAmbisonic clapAmbisonic = {isConfigSupported, getConfig};
