/*
 * Checks a layout before design and stops at the first fault. Each loudspeaker's numbers must be
 * finite and within range. Each real loudspeaker needs its own channel from 1 to kMaxChannels, and
 * there must be at least minimumReal real ones.
 */
#include "LoudspeakerLayout.h"

#include <cmath>

namespace layout {

std::string validate(const Layout& layout, int minimumReal) {
    const auto& speakers = layout.loudspeakers;
    if (speakers.size() > static_cast<size_t>(kMaxLoudspeakers))
        return "the layout has " + std::to_string(speakers.size()) + " loudspeakers; at most " +
               std::to_string(kMaxLoudspeakers) + " are supported";
    // Indexed by the 1-based channel itself, hence one slot more than kMaxChannels; slot 0 is
    // never used.
    bool used[kMaxChannels + 1] = {};
    int real = 0;
    for (size_t i = 0; i < speakers.size(); ++i) {
        const Loudspeaker& s = speakers[i];
        const std::string which = "loudspeaker " + std::to_string(i + 1);
        if (!std::isfinite(s.azimuth) || !std::isfinite(s.elevation) || !std::isfinite(s.radius) || !std::isfinite(s.gain))
            return which + ": azimuth, elevation, radius and gain must be finite numbers";
        if (s.elevation < -90.0 || s.elevation > 90.0) return which + ": elevation must lie between -90 and 90 degrees";
        if (s.azimuth < -360.0 || s.azimuth > 360.0) return which + ": azimuth must lie between -360 and 360 degrees";
        if (!(s.radius > 0.0) || s.radius > 1000.0) return which + ": radius must be above 0 and at most 1000 metres";
        if (s.gain < 0.0 || s.gain > 100.0) return which + ": gain must lie between 0 and 100";
        // The range checks above apply to imaginary loudspeakers too. Only the channel checks and
        // the count of real loudspeakers skip them.
        if (s.imaginary) continue;
        ++real;
        if (s.channel < 1 || s.channel > kMaxChannels)
            return which + ": channel " + std::to_string(s.channel) + " is outside 1 to " + std::to_string(kMaxChannels);
        if (used[s.channel]) return which + ": channel " + std::to_string(s.channel) + " is used twice";
        used[s.channel] = true;
    }
    // With minimumReal 2, a stereo layout of two real loudspeakers plus any number of imaginary
    // ones passes.
    if (real < minimumReal)
        return "the layout has " + std::to_string(real) + " real loudspeakers; at least " +
               std::to_string(minimumReal) + " are needed";
    return {};
}

}  // namespace layout
