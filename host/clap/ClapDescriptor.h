// The one descriptor of a library: id and fallback name come from the build, the rest from
// a probe instance of the plug-in (its name, vendor, version, category and channel counts).
#pragma once

#include "ClapCore.h"

// The sides whose channels the build says carry the suite's B-format.
struct BFormatPorts {
    bool inputs;
    bool outputs;
};

// Builds the descriptor once; false when the plug-in cannot be created.
bool describePlugin(const char* id, const char* libraryName, BFormatPorts bformat);
// Null before describePlugin has succeeded.
const clap::PluginDescriptor* pluginDescriptor();
// Whether the build declared that side's channels B-format.
bool sideCarriesBFormat(bool isInput);
