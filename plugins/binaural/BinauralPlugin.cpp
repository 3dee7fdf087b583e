#include "BinauralPlugin.h"

#include <cstring>

#include "Glide.h"
#include "PortableMath.h"

namespace {

constexpr ValueRange kChoice{1.0f, true};
constexpr BinauralPlugin::Row kBinauralParams[] = {
    {"Order", "order", BinauralDisplay::Order, 1.0f, 0, 0, kChoice, namedSteps(1)},
    {"Yaw", "degrees", BinauralDisplay::TurnDegrees, 0.5f, 1, 1},
    {"Pitch", "degrees", BinauralDisplay::TiltDegrees, 0.5f, 2, 2},
    {"Roll", "degrees", BinauralDisplay::TurnDegrees, 0.5f, 3, 3},
    {"Gain", "dB", BinauralDisplay::GainDecibels, 0.75f, 4, 4},
};
static_assert(isConsistent(kBinauralParams, BinauralPlugin::kNumParams), "every slot and position used once");
static_assert(sizeof kBinauralParams / sizeof kBinauralParams[0] == BinauralPlugin::kNumParams, "one row a parameter");

// Host values in parameter order: order (0: first, 1: second), yaw, pitch, roll (level, as
// the table's defaults), gain.
struct BinauralProgram {
    const char* name;
    float values[BinauralPlugin::kNumParams];
};
constexpr BinauralProgram kPrograms[] = {
    {"Headphones, 2nd order", {1.0f, 0.5f, 0.5f, 0.5f, 0.75f}},
    {"Headphones, 1st order", {0.0f, 0.5f, 0.5f, 0.5f, 0.75f}},
    {"Quiet, 2nd order", {1.0f, 0.5f, 0.5f, 0.5f, 0.5f}},  // -12 dB
    {"Quiet, 1st order", {0.0f, 0.5f, 0.5f, 0.5f, 0.5f}},
};

constexpr double kKeep = bformat::kGlideKeep;
constexpr double kTake = bformat::kGlideStep;

}  // namespace

BinauralPlugin::BinauralPlugin(audioMasterCallback audioMaster)
    : SurroundEffect(audioMaster, kBinauralParams, {kNumInputs, kNumOutputs, fourCharCode('O', 'V', 'b', 'n')}),
      filters_(&binaural::filterSetFor(sampleRate.load(std::memory_order_relaxed))) {
    loadPrograms(kPrograms);
}

void BinauralPlugin::setSampleRate(float rate) {
    ParameterizedEffect::setSampleRate(rate);
    filters_.store(&binaural::filterSetFor(rate), std::memory_order_relaxed);
}

void BinauralPlugin::resume() { restart_.store(true, std::memory_order_relaxed); }

void BinauralPlugin::writeDisplay(BinauralDisplay kind, float value, char* text) {
    switch (kind) {
        case BinauralDisplay::Order: long2string(value < 0.5f ? 1 : 2, text); break;
        case BinauralDisplay::TurnDegrees: float2string(static_cast<float>(turnDegrees(value)), text); break;
        case BinauralDisplay::TiltDegrees: float2string(static_cast<float>(tiltDegrees(value)), text); break;
        case BinauralDisplay::GainDecibels: float2string(static_cast<float>(gainDecibels(value)), text); break;
    }
}

// The turn and the gain are worked out again only when their parameters moved.
void BinauralPlugin::aimAtParameters(bool anew) {
    const float angles[3] = {liveValue(kYaw), liveValue(kPitch), liveValue(kRoll)};
    if (anew || std::memcmp(angles, lastAngles_, sizeof angles) != 0) {
        std::memcpy(lastAngles_, angles, sizeof angles);
        turn_.aim(binaural::fieldTurnFor(turnDegrees(angles[0]), tiltDegrees(angles[1]), turnDegrees(angles[2])));
    }
    const float gainValue = liveValue(kGain);
    if (anew || gainValue != lastGainValue_) {
        lastGainValue_ = gainValue;
        gainTarget_ = bformat::finiteTargetOr(portable::pow(10.0, gainDecibels(gainValue) / 20.0), gainTarget_);
    }
}

// The gain glides like the turn; once it sits at the fixed point of its step (the next
// value equals the current one) the frames take it as it is, with the same bits.
template <bool Accumulate>
void BinauralPlugin::writeEars(const float* even, const float* odd, float* left, float* right, std::int32_t frames) {
    if (kKeep * gain_ + kTake * gainTarget_ == gain_)
        earFrames<Accumulate, false>(even, odd, left, right, frames);
    else
        earFrames<Accumulate, true>(even, odd, left, right, frames);
}

template <bool Accumulate, bool Glide>
void BinauralPlugin::earFrames(const float* even, const float* odd, float* left, float* right, std::int32_t frames) {
    for (std::int32_t t = 0; t < frames; ++t) {
        const float gain = static_cast<float>(gain_);
        const float l = gain * (even[t] + odd[t]);
        const float r = gain * (even[t] - odd[t]);
        left[t] = Accumulate ? left[t] + l : l;
        right[t] = Accumulate ? right[t] + r : r;
        if (Glide) gain_ = kKeep * gain_ + kTake * gainTarget_;
    }
}

template <bool Accumulate>
void BinauralPlugin::run(float** inputs, float** outputs, std::int32_t sampleFrames) {
    if (!inputs || !outputs || sampleFrames <= 0) return;
    const bool restart = restart_.exchange(false, std::memory_order_relaxed) || !started_;
    if (restart) {
        convolver_.clear();
        turn_.restart();
    }
    aimAtParameters(restart);
    if (restart) {
        gain_ = gainTarget_;
        started_ = true;
    }
    const bool secondOrder = liveValue(kOrder) >= 0.5f;
    if (secondOrder && !lastSecondOrder_) convolver_.clearSecondOrder();
    lastSecondOrder_ = secondOrder;
    const binaural::FilterSet& set = *filters_.load(std::memory_order_relaxed);
    const float* filters = secondOrder ? set.second : set.first;
    const int channels = secondOrder ? 9 : 4;

    float even[binaural::HrtfConvolver::kChunk];
    float odd[binaural::HrtfConvolver::kChunk];
    for (std::int32_t done = 0; done < sampleFrames;) {
        const std::int32_t frames =
            sampleFrames - done < binaural::HrtfConvolver::kChunk ? sampleFrames - done : binaural::HrtfConvolver::kChunk;
        turn_.turn(inputs, done, frames, secondOrder, convolver_.chunkInput());
        convolver_.convolve(filters, set.taps, channels, frames, even, odd);
        writeEars<Accumulate>(even, odd, outputs[0] + done, outputs[1] + done, frames);
        done += frames;
    }
}
