// The binaural monitor: the suite's first- or second-order B-format (nine inputs, W to V)
// rendered for headphones (two outputs) through filters baked from measured head-related
// impulse responses, after turning the field against the listener's head ("Yaw", "Pitch",
// "Roll", which a head tracker can drive through automation). "Order" chooses first order
// (W X Y Z; the other inputs are ignored) or second; "Gain" sets the level. No latency.
#pragma once

#include <atomic>
#include <cstdint>

#include "FieldTurnGlide.h"
#include "HrtfConvolver.h"
#include "SurroundEffect.h"

enum class BinauralDisplay {
    Order,        // 1 or 2, as long2string
    TurnDegrees,  // −180 to 180 degrees, as float2string
    TiltDegrees,  // −90 to 90 degrees, as float2string
    GainDecibels  // −36 to +12 dB, as float2string
};

class BinauralPlugin : public SurroundEffect<BinauralPlugin, BinauralDisplay, 5, 4> {
public:
    enum Param : std::int32_t { kOrder, kYaw, kPitch, kRoll, kGain, kNumParams };
    static constexpr std::int32_t kNumInputs = 9;
    static constexpr std::int32_t kNumOutputs = 2;

    explicit BinauralPlugin(audioMasterCallback audioMaster);

    // [ui-thread] Chooses the filters of the supported rate nearest to `sampleRate`.
    void setSampleRate(float sampleRate) override;
    // [ui-thread] The next block starts from silence, its turn and gain taken at once.
    void resume() override;

    // The host values as the plug-in works with them: yaw and roll turn −180 to 180 degrees,
    // pitch tilts −90 to 90.
    static double turnDegrees(float value) { return 360.0 * value - 180.0; }
    static double tiltDegrees(float value) { return 180.0 * value - 90.0; }
    static double gainDecibels(float value) { return 48.0 * value - 36.0; }

protected:
    void writeDisplay(BinauralDisplay kind, float value, char* text) override;

private:
    friend SurroundEffect;
    // [audio-thread] process (Accumulate) and processReplacing. Every parameter is read once per block.
    template <bool Accumulate>
    void run(float** inputs, float** outputs, std::int32_t sampleFrames);
    void aimAtParameters(bool anew);
    template <bool Accumulate>
    void writeEars(const float* even, const float* odd, float* left, float* right, std::int32_t frames);
    template <bool Accumulate, bool Glide>
    void earFrames(const float* even, const float* odd, float* left, float* right, std::int32_t frames);

    // Audio thread only.
    binaural::FieldTurnGlide turn_;
    binaural::HrtfConvolver convolver_;
    float lastAngles_[3] = {};
    float lastGainValue_ = 0.0f;
    double gainTarget_ = 1.0;
    double gain_ = 1.0;
    bool lastSecondOrder_ = true;
    bool started_ = false;
    // Written by the host's UI thread, read by the audio thread at block start.
    std::atomic<const binaural::FilterSet*> filters_;
    std::atomic<bool> restart_{true};
};
