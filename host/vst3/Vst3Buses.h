// Speaker arrangements of the plug-ins' buses. The format's Ambisonic arrangements mean ACN
// channel order with SN3D weights (AmbiX); the suite's B-format buses carry W, X, Y, Z (and
// R to V) with W at -3 dB, so they, like the loudspeaker feeds, are declared as discrete
// arrangements of the right width that carry no LFE (a host may treat an LFE channel
// specially): the mono speaker for one channel, left and right for two, the quadraphonic
// L R Ls Rs for four, else the first N speaker positions that are neither an LFE, the mono
// speaker nor an Ambisonic component. A host may set any arrangement of the same width.
#pragma once

#include "Vst3Processing.h"

// L R Ls Rs.
constexpr vst3::SpeakerArrangement kQuadArrangement = 0x33;

// Zero when no such arrangement exists (more channels than discrete speaker positions).
vst3::SpeakerArrangement defaultArrangement(vst3::int32 channels);
vst3::int32 channelCount(vst3::SpeakerArrangement arrangement);
