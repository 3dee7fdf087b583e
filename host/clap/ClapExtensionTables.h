// The extension records the adapter offers, looked up by their ids.
#pragma once

#include "ClapExtensions.h"
#include "ClapGuiTypes.h"

extern const clap::PluginAudioPorts clapAudioPorts;
extern const clap::PluginAmbisonic clapAmbisonic;
extern const clap::PluginParams clapParams;
extern const clap::PluginState clapState;
extern const clap::PluginLatency clapLatency;
extern const clap::PluginGui clapGui;
extern const clap::PluginTimerSupport clapTimerSupport;

// The Ambisonic convention of a port of `channels` channels on that side, or null when it
// is no Ambisonic port: FuMa order with MaxN weights where the build declared the side
// B-format and the width is first or second order; ACN order with SN3D weights where it
// declared the side AmbiX and the width is that of an order from 1 to 7.
const clap::AmbisonicConfig* ambisonicPortConfig(std::int32_t channels, bool isInput);

// The record for `id`, or null for an extension the adapter does not offer (the editor
// extensions only when the plug-in has an editor).
const void* clapExtension(const char* id, bool hasEditor);
