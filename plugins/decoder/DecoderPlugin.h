// First-order B-format decoder: W, X, Y, Z in, up to eight loudspeaker feeds out, one of
// eight fixed layouts chosen by the single parameter "Layout". The editor build derives
// from this class and adds only its editor.
#pragma once

#include <cstdint>

#include "ParameterizedEffect.h"

// How the decoder's parameter shows its value: the three letters of the layout it selects.
enum class DecoderDisplay { Layout };

class DecoderPlugin : public ParameterizedEffect<DecoderDisplay, 1, 1, ProgramRecord<1, 25>> {
public:
    static constexpr std::int32_t kNumParams = 1;
    static constexpr std::int32_t kNumInputs = 4;
    static constexpr std::int32_t kNumOutputs = 8;
    static constexpr std::int32_t kLayoutParam = 0;

    explicit DecoderPlugin(audioMasterCallback audioMaster);

    std::int32_t getPlugCategory() override;

    // [audio-thread] The layout value is read for every frame; a change applies from the
    // next frame, without a ramp. Nothing allocates or locks.
    void process(float** inputs, float** outputs, std::int32_t sampleFrames) override;
    void processReplacing(float** inputs, float** outputs, std::int32_t sampleFrames) override;

protected:
    // A value below 0.0 (or NaN) leaves the text as it is.
    void writeDisplay(DecoderDisplay kind, float value, char* text) override;

private:
    void decode(float** inputs, float** outputs, std::int32_t sampleFrames, bool accumulate);
};
