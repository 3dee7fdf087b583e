// The latency extension: the delay the plug-in's record reports (none in this suite).
#include "ClapExtensionTables.h"
#include "ClapPlugin.h"

const clap::PluginLatency clapLatency = {
    [](const clap::Plugin* plugin) {
        const EffectInstance* effect = ClapPlugin::of(plugin)->effect();
        return effect ? static_cast<std::uint32_t>(effect->record().initialDelay) : 0u;
    },
};
