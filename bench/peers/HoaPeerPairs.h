// The higher-order pairs of the peer comparison (HoaPeerPairs.cpp) and the case timing their
// floor, a copy of 64 channels in and 64 out.
#pragma once

#include <vector>

#include "PeerTable.h"

namespace peers {

constexpr const char kAmbixCopyCase[] = "ambix_64_channel_copy";
// Reading 64 silent output channels through, the least a block that writes 64 outputs it
// cannot assume silent can touch (the silence check the kernels run on channels above
// their order).
constexpr const char kAmbixScanCase[] = "ambix_64_channel_scan";

std::vector<PeerPair> hoaPeerPairs();

}  // namespace peers
