#include "Vst3Buses.h"

using namespace vst3;

SpeakerArrangement defaultArrangement(int32 channels) {
    if (channels <= 0) return 0;
    if (channels == 1) return kSpeakerMono;
    if (channels >= 64) return ~SpeakerArrangement(0);
    return (SpeakerArrangement(1) << channels) - 1;
}

int32 channelCount(SpeakerArrangement arrangement) {
    int32 count = 0;
    for (; arrangement; arrangement &= arrangement - 1) ++count;
    return count;
}
