// The one descriptor of a library: id, name, vendor, version and features as the build
// declares them (DeliverableInfo); a probe instance of the plug-in shows that it can be
// created.
#pragma once

#include "ClapCore.h"
#include "DeliverableInfo.h"
#include "PortSides.h"

// Builds the descriptor once, with the sides the build says carry the suite's B-format and
// those that carry AmbiX; false when the plug-in cannot be created.
bool describePlugin(const char* id, const DeliverableInfo& info, PortSides bformat, PortSides ambix);
// Null before describePlugin has succeeded.
const clap::PluginDescriptor* pluginDescriptor();
// The sides the build declared B-format and those it declared AmbiX.
PortSides bformatSides();
PortSides ambixSides();
