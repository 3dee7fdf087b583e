// The higher-order pairs of the peer comparison (HoaPeerPairs.cpp) and the case timing their
// floor, a copy of 64 channels in and 64 out.
#pragma once

#include <vector>

#include "PeerTable.h"

namespace peers {

constexpr const char kAmbixCopyCase[] = "ambix_64_channel_copy";

std::vector<PeerPair> hoaPeerPairs();

}  // namespace peers
