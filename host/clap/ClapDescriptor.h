// The one descriptor of a library: id and fallback name come from the build, the rest from
// a probe instance of the plug-in (its name, vendor, version, category and channel counts).
#pragma once

#include "ClapCore.h"

// Builds the descriptor once; false when the plug-in cannot be created.
bool describePlugin(const char* id, const char* libraryName);
// Null before describePlugin has succeeded.
const clap::PluginDescriptor* pluginDescriptor();
