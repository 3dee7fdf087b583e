#include "RotatorPlugin.h"

#include <cstring>

#include "HoaPluginValues.h"

namespace {

constexpr RotatorPlugin::Row kRotatorParams[] = {
    {"Order", "", RotatorDisplay::Order, hoa::valueOfOrder(3), 0, 0, kHostRange, numberedSteps(hoa::kOrderSteps)},
    {"Yaw", "deg", RotatorDisplay::TurnDegrees, 0.5f, 1, 1},
    {"Pitch", "deg", RotatorDisplay::TurnDegrees, 0.5f, 2, 2},
    {"Roll", "deg", RotatorDisplay::TurnDegrees, 0.5f, 3, 3},
    {"Sequence", "", RotatorDisplay::Sequence, 0.0f, 4, 4, kHostRange, namedSteps(1)},
};
static_assert(isConsistent(kRotatorParams, RotatorPlugin::kNumParams), "every slot and position used once");
static_assert(sizeof kRotatorParams / sizeof kRotatorParams[0] == RotatorPlugin::kNumParams, "one row a parameter");

// Host values in parameter order: order, yaw, pitch, roll, sequence.
struct RotatorProgram {
    const char* name;
    float values[RotatorPlugin::kNumParams];
};
constexpr float kOrder1 = 0.0f, kOrder3 = 2.0f / 6.0f, kOrder5 = 4.0f / 6.0f, kOrder7 = 1.0f;
constexpr RotatorProgram kPrograms[] = {
    {"Unturned, 3rd order", {kOrder3, 0.5f, 0.5f, 0.5f, 0.0f}},
    {"Left 90, 3rd order", {kOrder3, 0.75f, 0.5f, 0.5f, 0.0f}},
    {"Right 90, 5th order", {kOrder5, 0.25f, 0.5f, 0.5f, 0.0f}},
    {"Front up 45, 5th order", {kOrder5, 0.5f, 0.375f, 0.5f, 0.0f}},
    {"Roll 45, 7th order", {kOrder7, 0.5f, 0.5f, 0.625f, 0.0f}},
    {"Turned round, 7th order", {kOrder7, 1.0f, 0.5f, 0.5f, 0.0f}},
    {"Yaw first mix, 1st order", {kOrder1, 0.6f, 0.45f, 0.7f, 0.0f}},
    {"Roll first mix, 7th order", {kOrder7, 0.6f, 0.45f, 0.7f, 1.0f}},
};

}  // namespace

RotatorPlugin::RotatorPlugin(audioMasterCallback audioMaster)
    : SurroundEffect(audioMaster, kRotatorParams, {kNumChannels, kNumChannels, fourCharCode('O', 'V', 'h', 'r')}) {
    loadPrograms(kPrograms);
}

void RotatorPlugin::resume() { restart_.store(true, std::memory_order_relaxed); }

void RotatorPlugin::writeDisplay(RotatorDisplay kind, float value, char* text) {
    switch (kind) {
        case RotatorDisplay::Order: long2string(hoa::orderOfValue(value), text); break;
        case RotatorDisplay::TurnDegrees: float2string(static_cast<float>(hoa::turnDegrees(value)), text); break;
        case RotatorDisplay::Sequence: std::strcpy(text, hoa::secondChoice(value) ? "R>P>Y" : "Y>P>R"); break;
    }
}

template <bool Accumulate>
void RotatorPlugin::run(float** inputs, float** outputs, std::int32_t sampleFrames) {
    rotator_.setTargets(hoa::turnDegrees(liveValue(kYaw)) * hoa::kDegreeRad,
                        hoa::turnDegrees(liveValue(kPitch)) * hoa::kDegreeRad,
                        hoa::turnDegrees(liveValue(kRoll)) * hoa::kDegreeRad,
                        hoa::secondChoice(liveValue(kSequence)) ? hoa::Sequence::RollPitchYaw : hoa::Sequence::YawPitchRoll,
                        hoa::orderOfValue(liveValue(kOrder)));
    if (restart_.exchange(false, std::memory_order_relaxed)) rotator_.restart();
    if (sampleFrames <= 0 || !inputs || !outputs) return;
    if (Accumulate)
        rotator_.processAccumulating(inputs, outputs, sampleFrames);
    else
        rotator_.processReplacing(inputs, outputs, sampleFrames);
}
