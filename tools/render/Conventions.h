// Which Ambisonic convention a library's inputs and outputs speak: the suite's B-format
// (W X Y Z R S T U V, W at 1/√2), AmbiX (ACN order, SN3D), plain audio or loudspeaker
// feeds. Known for the suite's own libraries by unique ID, for the converter from its
// Direction and Order; other libraries are not known.
#pragma once

#include <string>

#include "TestHost.h"

namespace render {

enum class Convention { Audio, BFormat, Ambix, LoudspeakerFeeds, Unknown };

struct ChannelConvention {
    Convention convention = Convention::Unknown;
    int order = 0;  // 1 or 2 for B-format and AmbiX
};

struct LibraryConventions {
    ChannelConvention inputs, outputs;
};

// From the library's current settings (after --program and --set).
LibraryConventions conventionsOf(testhost::TestHost& host);

// One line for `render info`, e.g. "AmbiX, first order (ACN/SN3D), channels 5 to 9 silent".
std::string describe(const ChannelConvention& c, int channels, bool outputs);

}  // namespace render
