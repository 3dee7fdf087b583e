// The one descriptor of a library: id, name, vendor, version and features as the build
// declares them (DeliverableInfo); a probe instance of the plug-in shows that it can be
// created.
#pragma once

#include "ClapCore.h"
#include "DeliverableInfo.h"

// The sides whose channels the build says carry the suite's B-format.
struct BFormatPorts {
    bool inputs;
    bool outputs;
};

// Builds the descriptor once; false when the plug-in cannot be created.
bool describePlugin(const char* id, const DeliverableInfo& info, BFormatPorts bformat);
// Null before describePlugin has succeeded.
const clap::PluginDescriptor* pluginDescriptor();
// Whether the build declared that side's channels B-format.
bool sideCarriesBFormat(bool isInput);
