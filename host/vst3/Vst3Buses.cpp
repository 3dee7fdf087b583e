#include "Vst3Buses.h"

using namespace vst3;

namespace {

constexpr int kSpeakerLfe = 3;
constexpr int kSpeakerLfe2 = 18;
constexpr int kSpeakerM = 19;
constexpr int kFirstAcn = 20;   // ACN 0 to 3: bits 20 to 23
constexpr int kFirstAcn4 = 38;  // ACN 4 and up: bits 38 and up

// Speaker positions a discrete bus may take: every one that is neither an LFE, the mono
// speaker nor an Ambisonic component.
bool isDiscreteSpeaker(int bit) {
    return bit != kSpeakerLfe && bit != kSpeakerLfe2 && bit != kSpeakerM && !(bit >= kFirstAcn && bit < kFirstAcn + 4) &&
           bit < kFirstAcn4;
}

}  // namespace

SpeakerArrangement defaultArrangement(int32 channels) {
    if (channels <= 0) return 0;
    if (channels == 1) return kSpeakerMono;
    if (channels == 4) return kQuadArrangement;
    SpeakerArrangement arrangement = 0;
    int32 taken = 0;
    for (int bit = 0; bit < 64 && taken < channels; ++bit) {
        if (!isDiscreteSpeaker(bit)) continue;
        arrangement |= SpeakerArrangement(1) << bit;
        ++taken;
    }
    return taken == channels ? arrangement : 0;
}

SpeakerArrangement ambisonicArrangement(int32 channels) {
    constexpr SpeakerArrangement kOne = 1;
    constexpr SpeakerArrangement kFirstOrder = SpeakerArrangement(0xF) << kFirstAcn;
    switch (channels) {
        case 4:
        case 9:
        case 16:
        case 25:
            // ACN 0 to 3, then ACN 4 and up from bit 38 on.
            return kFirstOrder | (((kOne << (channels - 4)) - 1) << kFirstAcn4);
        case 36:
        case 49:
            return (kOne << channels) - 1;
        case 64:
            return ~SpeakerArrangement(0);
        default:
            return 0;
    }
}

SpeakerArrangement busArrangement(int32 channels, bool ambix) {
    const SpeakerArrangement ambisonic = ambix ? ambisonicArrangement(channels) : 0;
    return ambisonic ? ambisonic : defaultArrangement(channels);
}

int32 channelCount(SpeakerArrangement arrangement) {
    int32 count = 0;
    for (; arrangement; arrangement &= arrangement - 1) ++count;
    return count;
}
