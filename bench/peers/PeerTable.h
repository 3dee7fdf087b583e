// Each of our libraries beside its nearest plug-in of the IEM suite (VST 2 builds of the
// Debian package iem-plugin-suite-vst), with the settings both run at and the parameter
// that moves at every block in the "moving" cases.
#pragma once

#include <vector>

#include "PluginBlocks.h"

namespace peers {

using benchsupport::Setting;

struct Side {
    const char* library;  // ours: name in dist/<platform>; the peer: file in the IEM folder
    std::vector<Setting> settings;
    Setting moving;  // index and first value; it walks through 0.1 .. 0.5 by 0.001 a block
};

struct PeerPair {
    const char* name;
    Side ours;
    Side peer;
    // The case timing one step of the recurrence every frame waits for (the glide step for
    // glided coefficients, the filter's tick), or nullptr.
    const char* floorCase;
};

const std::vector<PeerPair>& peerPairs();

}  // namespace peers
