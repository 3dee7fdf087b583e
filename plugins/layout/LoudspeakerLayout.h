// A loudspeaker layout as the user describes it: each loudspeaker's direction (degrees,
// azimuth counter-clockwise from the front, elevation up from the horizon), radius (metres),
// whether it is imaginary (a direction the decoder pans to but which has no output), the
// output channel it feeds (1 to 64) and its gain (linear). Plain data, free of the host.
#pragma once

#include <string>
#include <vector>

namespace layout {

constexpr int kMaxChannels = 64;
constexpr int kMaxLoudspeakers = 64;
constexpr int kMinRealLoudspeakers = 3;

struct Loudspeaker {
    double azimuth = 0.0;
    double elevation = 0.0;
    double radius = 1.0;
    bool imaginary = false;
    int channel = 1;  // 1-based output; ignored for imaginary loudspeakers
    double gain = 1.0;

    bool operator==(const Loudspeaker& o) const {
        return azimuth == o.azimuth && elevation == o.elevation && radius == o.radius && imaginary == o.imaginary &&
               channel == o.channel && gain == o.gain;
    }
};

struct Layout {
    std::string name;
    std::vector<Loudspeaker> loudspeakers;

    bool operator==(const Layout& o) const { return name == o.name && loudspeakers == o.loudspeakers; }
};

// Empty when the layout can be designed; otherwise a message naming the first fault
// (loudspeaker numbers 1-based, as the user counts them). Files must hold at least three
// real loudspeakers; the built-in two-channel layouts ask for fewer.
std::string validate(const Layout& layout, int minimumReal = kMinRealLoudspeakers);

}  // namespace layout
