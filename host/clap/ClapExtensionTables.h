// The extension records the adapter offers, looked up by their ids.
#pragma once

#include "ClapExtensions.h"

extern const clap::PluginAudioPorts clapAudioPorts;
extern const clap::PluginParams clapParams;
extern const clap::PluginState clapState;
extern const clap::PluginLatency clapLatency;

// The record for `id`, or null for an extension the adapter does not offer.
const void* clapExtension(const char* id);
