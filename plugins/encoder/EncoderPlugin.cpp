/*
 * Defines the encoder's eight parameters and eight factory programs, and the per-block path from
 * host values to the HoaEncoder. run reads every live value once, converts the values with
 * settingsOf, caches the linear gain so that pow runs only when the decibel value changes, gives
 * the targets to the encoder, and then processes accumulating or replacing. resume only raises an
 * atomic flag; the next run consumes it to restart the encoder. writeDisplay turns a value into
 * host text through the same hoa helpers.
 */
#include "EncoderPlugin.h"

#include <cstring>

#include "HoaPluginValues.h"
#include "PortableMath.h"

namespace {

// Only the order and the two choice parameters carry a host range and steps. The order has
// numbered steps; normalisation and input have two named steps each.
constexpr EncoderPlugin::Row kEncoderParams[] = {
    {"Order", "", EncoderDisplay::Order, hoa::valueOfOrder(3), 0, 0, kHostRange, numberedSteps(hoa::kOrderSteps)},
    {"Azimuth", "deg", EncoderDisplay::TurnDegrees, 0.5f, 1, 1},
    {"Elevation", "deg", EncoderDisplay::TiltDegrees, 0.5f, 2, 2},
    {"Width", "deg", EncoderDisplay::WidthDegrees, 1.0f / 3.0f, 3, 3},
    {"Roll", "deg", EncoderDisplay::TurnDegrees, 0.5f, 4, 4},
    {"Gain", "dB", EncoderDisplay::GainDecibels, 0.8f, 5, 5},
    {"Normalisation", "", EncoderDisplay::Normalisation, 0.0f, 6, 6, kHostRange, namedSteps(1)},
    {"Input", "", EncoderDisplay::Input, 1.0f, 7, 7, kHostRange, namedSteps(1)},
};
static_assert(isConsistent(kEncoderParams, EncoderPlugin::kNumParams), "every slot and position used once");
static_assert(sizeof kEncoderParams / sizeof kEncoderParams[0] == EncoderPlugin::kNumParams, "one row a parameter");

// Host values in parameter order: order, azimuth, elevation, width, roll, gain, normalisation, input.
struct EncoderProgram {
    const char* name;
    float values[EncoderPlugin::kNumParams];
};
// Order n sits at (n − 1) / 6 on the host scale, so order 3 is 2/6 and order 7 is 1.0.
constexpr float kOrder1 = 0.0f, kOrder3 = 2.0f / 6.0f, kOrder5 = 4.0f / 6.0f, kOrder7 = 1.0f;
// A normalisation of 1.0 selects N3D and an input of 0.0 selects mono, through hoa::secondChoice.
// Only the last program uses N3D.
constexpr EncoderProgram kPrograms[] = {
    {"Stereo front, 3rd order", {kOrder3, 0.5f, 0.5f, 1.0f / 3.0f, 0.5f, 0.8f, 0.0f, 1.0f}},
    {"Mono left, 5th order", {kOrder5, 0.75f, 0.5f, 0.0f, 0.5f, 0.8f, 0.0f, 0.0f}},
    {"Wide pair, 7th order", {kOrder7, 0.5f, 0.5f, 0.75f, 0.5f, 0.8f, 0.0f, 1.0f}},
    {"Overhead, 3rd order", {kOrder3, 0.5f, 1.0f, 1.0f / 3.0f, 0.5f, 0.8f, 0.0f, 1.0f}},
    {"Mono front, 1st order", {kOrder1, 0.5f, 0.5f, 0.0f, 0.5f, 0.8f, 0.0f, 0.0f}},
    {"Rear pair, 5th order", {kOrder5, 1.0f, 0.5f, 0.5f, 0.5f, 0.8f, 0.0f, 1.0f}},
    {"Upright pair, 7th order", {kOrder7, 0.625f, 0.625f, 0.5f, 0.75f, 0.8f, 0.0f, 1.0f}},
    {"N3D front, 3rd order", {kOrder3, 0.5f, 0.5f, 1.0f / 3.0f, 0.5f, 0.8f, 1.0f, 1.0f}},
};

}  // namespace

EncoderPlugin::EncoderPlugin(audioMasterCallback audioMaster)
    : SurroundEffect(audioMaster, kEncoderParams, {kNumInputs, kNumOutputs, fourCharCode('O', 'V', 'h', 'e')}) {
    loadPrograms(kPrograms);
}

// A relaxed store is enough because no other data is published with the flag. A later run picks it
// up with exchange.
void EncoderPlugin::resume() { restart_.store(true, std::memory_order_relaxed); }

// This is static, so SourceView derives its marker positions from the same mapping as the audio
// path. Angles go through degrees and then to radians.
hoa::EncoderSettings EncoderPlugin::settingsOf(const float (&values)[kNumParams]) {
    hoa::EncoderSettings s;
    s.order = hoa::orderOfValue(values[kOrder]);
    s.azimuthRad = hoa::turnDegrees(values[kAzimuth]) * hoa::kDegreeRad;
    s.elevationRad = hoa::tiltDegrees(values[kElevation]) * hoa::kDegreeRad;
    s.widthRad = hoa::widthDegrees(values[kWidth]) * hoa::kDegreeRad;
    s.rollRad = hoa::turnDegrees(values[kRoll]) * hoa::kDegreeRad;
    s.normalisation = hoa::secondChoice(values[kNormalisation]) ? hoa::Normalisation::N3d : hoa::Normalisation::Sn3d;
    s.stereo = hoa::secondChoice(values[kInput]);
    return s;
}

void EncoderPlugin::liveValues(float (&values)[kNumParams]) const {
    for (std::int32_t i = 0; i < kNumParams; ++i) values[i] = liveValue(i);
}

void EncoderPlugin::writeDisplay(EncoderDisplay kind, float value, char* text) {
    switch (kind) {
        case EncoderDisplay::Order: long2string(hoa::orderOfValue(value), text); break;
        case EncoderDisplay::TurnDegrees: float2string(static_cast<float>(hoa::turnDegrees(value)), text); break;
        case EncoderDisplay::TiltDegrees: float2string(static_cast<float>(hoa::tiltDegrees(value)), text); break;
        case EncoderDisplay::WidthDegrees: float2string(static_cast<float>(hoa::widthDegrees(value)), text); break;
        case EncoderDisplay::GainDecibels: float2string(static_cast<float>(hoa::gainDecibels(value)), text); break;
        case EncoderDisplay::Normalisation: std::strcpy(text, hoa::secondChoice(value) ? "N3D" : "SN3D"); break;
        case EncoderDisplay::Input: std::strcpy(text, hoa::secondChoice(value) ? "Stereo" : "Mono"); break;
    }
}

template <bool Accumulate>
void EncoderPlugin::run(float** inputs, float** outputs, std::int32_t sampleFrames) {
    float values[kNumParams];
    liveValues(values);
    hoa::EncoderSettings settings = settingsOf(values);
    // gainDecibels_ starts at 0.0 with gain_ at 1.0, which agree, so the default 0 dB never calls
    // pow. A change to −6 dB gives 10^(−0.3), about 0.501.
    const double decibels = hoa::gainDecibels(values[kGain]);
    if (decibels != gainDecibels_) {
        gainDecibels_ = decibels;
        gain_ = portable::pow(10.0, decibels / 20.0);
    }
    settings.gain = gain_;
    encoder_.setTargets(settings);
    // The restart comes after setTargets, so it starts from the targets just set. The flag is
    // cleared even on an empty block.
    if (restart_.exchange(false, std::memory_order_relaxed)) encoder_.restart();
    // Targets, gain and restart are applied even when no frames or buffers arrive.
    if (sampleFrames <= 0 || !inputs || !outputs) return;
    if (Accumulate)
        encoder_.processAccumulating(inputs, outputs, sampleFrames);
    else
        encoder_.processReplacing(inputs, outputs, sampleFrames);
}
