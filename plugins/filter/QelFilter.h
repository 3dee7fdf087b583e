// Resonant multimode filter: one input filtered to both outputs as low, band or high pass
// through one stage or, blended by "Slope", two stages in series; input and output gains;
// a peak meter for the host. It carries the older form of the extended host interface.
#pragma once

#include <atomic>
#include <cstdint>

#include "ParameterizedEffect.h"
#include "QelFilterStage.h"

// How a filter parameter shows its stored value.
enum class FilterDisplay {
    TypeName,     // "Low Pass", "Band Pass", "High Pass"; no text for other types
    WholeHertz,   // the cutoff rounded to whole hertz, as long2string
    TwoDecimals,  // "%.2f", the filter's own text
};

// One program: the type (an int32, 0 low, 1 band, 2 high pass), cutoff (Hz), resonance,
// input gain, output gain and slope, then a name of 24 bytes with its NUL.
using Qel_FilterProgram = ProgramRecord<6, 24>;

class Qel_Filter : public ParameterizedEffect<FilterDisplay, 6, 16, Qel_FilterProgram> {
public:
    enum Param : std::int32_t { kType, kCutoff, kResonance, kSlope, kInputGain, kOutputGain, kNumParams };
    static constexpr float kMaxCutoffHz = 3520.0f;
    static constexpr float kMaxGain = 2.0f;

    explicit Qel_Filter(audioMasterCallback audioMaster);

    // [ui-thread] Opcodes 59 to 68 answer 0; the meter level is rounded to nearest.
    std::intptr_t dispatcher(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                             float opt) override;
    std::int32_t getVstVersion() override { return 2; }
    // Its VST 2 record names no vendor (the other formats' builds tell the declared one).
    bool getVendorString(char*) override { return false; }

    // The peak since the last call; clears it.
    float getVu() override;
    void suspend() override;

    // [audio-thread] Cutoff, resonance and sample rate reach the stages at block start;
    // type, gains and slope are read for every sample.
    void process(float** inputs, float** outputs, std::int32_t sampleFrames) override;
    void processReplacing(float** inputs, float** outputs, std::int32_t sampleFrames) override;

protected:
    void writeDisplay(FilterDisplay kind, float value, char* text) override;

private:
    struct LiveControls;
    template <bool accumulate>
    void run(float** inputs, float** outputs, std::int32_t sampleFrames);
    float load(const std::atomic<float>& v) const { return v.load(std::memory_order_relaxed); }

    TQelFilter1 stage1;
    TQelFilter1 stage2;

    // Written by the audio thread, read and cleared by the host's.
    std::atomic<float> peak{0.0f};
};
