// Speaker arrangements of the plug-ins' buses. The format's Ambisonic arrangements mean ACN
// channel order with SN3D weights (AmbiX), so the buses the build declares AmbiX take the
// Ambisonic arrangement of their width (ambisonicArrangement). The suite's B-format buses
// carry W, X, Y, Z (and R to V) with W at -3 dB, so they, like the loudspeaker feeds and
// every other plain bus, are declared as discrete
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
// The format's Ambisonic (ACN) arrangement of orders 1 to 7: 4, 9, 16, 25, 36, 49 or 64
// channels. Orders 1 to 4 take the ACN speaker positions (ACN 0 to 3: bits 20 to 23, ACN 4
// and up: bits 38 and up); orders 5 to 7, having more components than those, take the
// lowest (order + 1)^2 bits, the seventh order all 64. Zero for any other width.
vst3::SpeakerArrangement ambisonicArrangement(vst3::int32 channels);
// The arrangement a bus of that width reports first: the Ambisonic one where the build
// declared it AmbiX and one exists, else the default.
vst3::SpeakerArrangement busArrangement(vst3::int32 channels, bool ambix);
vst3::int32 channelCount(vst3::SpeakerArrangement arrangement);
