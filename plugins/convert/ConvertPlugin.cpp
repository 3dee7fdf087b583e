#include "ConvertPlugin.h"

#include <cstring>

namespace {

// Both parameters choose between two settings: the host value rounded to 0 or 1 (ties to
// even), which the host reads back. Programs keep the step and replay in index order.
constexpr ValueRange kChoice{1.0f, true};
constexpr ConvertPlugin::Row kConvertParams[] = {
    {"Direction", "", ConvertDisplay::Direction, 0.0f, kChoice, namedSteps(1)},
    {"Order", "order", ConvertDisplay::Order, 0.0f, kChoice, namedSteps(1)},
};
static_assert(isConsistent(kConvertParams, ConvertPlugin::kNumParams), "every slot and position used once");
static_assert(sizeof kConvertParams / sizeof kConvertParams[0] == ConvertPlugin::kNumParams, "one row a parameter");

// Host values in parameter order: direction, order.
struct ConvertProgram {
    const char* name;
    float values[ConvertPlugin::kNumParams];
};
constexpr ConvertProgram kPrograms[] = {
    {"B-format to AmbiX 1st", {0.0f, 0.0f}},
    {"AmbiX to B-format 1st", {1.0f, 0.0f}},
    {"B-format to AmbiX 2nd", {0.0f, 1.0f}},
    {"AmbiX to B-format 2nd", {1.0f, 1.0f}},
};

// Hosts announce blocks of any size; a fade beyond this many frames (well over a second)
// would only blur a change.
constexpr std::int32_t kLongestFade = 65536;

std::int32_t fadeLengthFor(std::int32_t blockFrames) {
    if (blockFrames < 1) return 1;
    return blockFrames < kLongestFade ? blockFrames : kLongestFade;
}

}  // namespace

ConvertPlugin::ConvertPlugin(audioMasterCallback audioMaster)
    : SurroundEffect(audioMaster, kConvertParams, {kNumChannels, kNumChannels, fourCharCode('O', 'V', 'c', 's')}),
      fadeFrames_(fadeLengthFor(blockSize)) {
    loadPrograms(kPrograms);
}

void ConvertPlugin::setBlockSize(std::int32_t frames) {
    ParameterizedEffect::setBlockSize(frames);
    fadeFrames_.store(fadeLengthFor(frames), std::memory_order_relaxed);
}

void ConvertPlugin::resume() { restartFade_.store(true, std::memory_order_relaxed); }

void ConvertPlugin::writeDisplay(ConvertDisplay kind, float value, char* text) {
    switch (kind) {
        case ConvertDisplay::Direction:
            std::strcpy(text, ambix::directionOfStep(value) == ambix::Direction::BFormatToAmbix ? "B>AmbiX " : "AmbiX>B ");
            break;
        case ConvertDisplay::Order: long2string(ambix::orderOfStep(value) == ambix::Order::First ? 1 : 2, text); break;
    }
}

template <bool Accumulate>
void ConvertPlugin::run(float** inputs, float** outputs, std::int32_t sampleFrames) {
    if (!inputs || !outputs) return;
    if (restartFade_.exchange(false, std::memory_order_relaxed)) fade_.restart();
    const ambix::Conversion& target = ambix::conversionFor(ambix::directionOfStep(liveValue(kDirection)),
                                                           ambix::orderOfStep(liveValue(kOrder)));
    fade_.process<Accumulate>(target, fadeFrames_.load(std::memory_order_relaxed), inputs, outputs, sampleFrames);
}
