// orva_encoder: one source (mono) or a stereo pair to AmbiX of order 1 to 7 (two inputs,
// 64 outputs; outputs above the order silent). "Azimuth" and "Elevation" place the centre,
// "Width" spreads the pair, "Roll" turns it about the centre, "Gain" sets the level,
// "Normalisation" chooses SN3D (AmbiX) or N3D, "Input" mono (input 1 at the centre) or
// stereo. Weights glide when a setting changes. No latency.
#pragma once

#include <atomic>
#include <cstdint>

#include "HoaEncoder.h"
#include "SurroundEffect.h"

enum class EncoderDisplay {
    Order,          // 1 to 7
    TurnDegrees,    // −180 to 180
    TiltDegrees,    // −90 to 90
    WidthDegrees,   // 0 to 180
    GainDecibels,   // −48 to +12
    Normalisation,  // "SN3D" or "N3D"
    Input,          // "Mono" or "Stereo"
};

class EncoderPlugin : public SurroundEffect<EncoderPlugin, EncoderDisplay, 8, 8> {
public:
    enum Param : std::int32_t { kOrder, kAzimuth, kElevation, kWidth, kRoll, kGain, kNormalisation, kInput, kNumParams };
    static constexpr std::int32_t kNumInputs = hoa::HoaEncoder::kInputs;
    static constexpr std::int32_t kNumOutputs = hoa::HoaEncoder::kChannels;

    explicit EncoderPlugin(audioMasterCallback audioMaster);

    // [ui-thread] The next block takes the settings at once, without a glide.
    void resume() override;

    // The settings the host values stand for (also what the editor draws).
    static hoa::EncoderSettings settingsOf(const float (&values)[kNumParams]);
    void liveValues(float (&values)[kNumParams]) const;

protected:
    void writeDisplay(EncoderDisplay kind, float value, char* text) override;

private:
    friend SurroundEffect;
    // [audio-thread] process (Accumulate) and processReplacing. Every parameter is read once per block.
    template <bool Accumulate>
    void run(float** inputs, float** outputs, std::int32_t sampleFrames);

    hoa::HoaEncoder encoder_;  // audio thread only
    double gainDecibels_ = 0.0;
    double gain_ = 1.0;
    std::atomic<bool> restart_{true};
};
