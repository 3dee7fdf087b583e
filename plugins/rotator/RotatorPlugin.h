// orva_rotator: turns an AmbiX field of order 1 to 7 (64 channels in and out; channels above
// the order silent) by "Yaw", "Pitch" and "Roll", applied yaw first or roll first
// ("Sequence"). Coefficients glide when a setting changes. No latency. Parameters a head
// tracker needs may be added after the last one.
#pragma once

#include <atomic>
#include <cstdint>

#include "HoaRotator.h"
#include "SurroundEffect.h"

enum class RotatorDisplay {
    Order,        // 1 to 7
    TurnDegrees,  // −180 to 180
    Sequence,     // "Y>P>R" or "R>P>Y"
};

class RotatorPlugin : public SurroundEffect<RotatorPlugin, RotatorDisplay, 5, 8> {
public:
    enum Param : std::int32_t { kOrder, kYaw, kPitch, kRoll, kSequence, kNumParams };
    static constexpr std::int32_t kNumChannels = hoa::HoaRotator::kChannels;

    explicit RotatorPlugin(audioMasterCallback audioMaster);

    // [ui-thread] The next block takes the settings at once, without a glide.
    void resume() override;

    float live(std::int32_t index) const { return liveValue(index); }

protected:
    void writeDisplay(RotatorDisplay kind, float value, char* text) override;

private:
    friend SurroundEffect;
    // [audio-thread] process (Accumulate) and processReplacing. Every parameter is read once per block.
    template <bool Accumulate>
    void run(float** inputs, float** outputs, std::int32_t sampleFrames);

    hoa::HoaRotator rotator_;  // audio thread only
    std::atomic<bool> restart_{true};
};
