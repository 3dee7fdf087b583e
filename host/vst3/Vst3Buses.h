// Speaker arrangements of the plug-ins' buses. The format's Ambisonic arrangements mean ACN
// channel order with SN3D weights (AmbiX); the suite's B-format buses carry W, X, Y, Z (and
// R to V) with W at -3 dB, so they, like the loudspeaker feeds, are declared as plain
// discrete arrangements of the right width rather than with a false label: the mono
// speaker for one channel, else the first N speaker bits. A host may set any arrangement
// of the same width.
#pragma once

#include "Vst3Processing.h"

vst3::SpeakerArrangement defaultArrangement(vst3::int32 channels);
vst3::int32 channelCount(vst3::SpeakerArrangement arrangement);
