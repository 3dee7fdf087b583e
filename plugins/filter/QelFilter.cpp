#include "QelFilter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "FilterFrames.h"
#include "WideFrames.h"

namespace {

// Programs hold the values in the plug-in's units (the type a whole number from v × 2, the
// cutoff 3520 × v in Hz, the gains 2 × v) in the record order type, cutoff, resonance,
// input gain, output gain, slope; selecting a program replays them in index order. A new
// program is a low pass at 220 Hz, resonance 0.5, gains 0.8 in and 1.2 out, one stage.
constexpr ValueRange kTypeRange{2.0f, true};
constexpr ValueRange kCutoffRange{Qel_Filter::kMaxCutoffHz, false};
constexpr ValueRange kGainRange{Qel_Filter::kMaxGain, false};
constexpr Qel_Filter::Row kFilterParams[] = {
    {" Filter  ", "       ", FilterDisplay::TypeName, 0.0f, 0, 0, kTypeRange, namedSteps(2)},
    {" CutOff ", "   Hz   ", FilterDisplay::WholeHertz, 220.0f, 1, 1, kCutoffRange},
    {"Resonance", "        ", FilterDisplay::TwoDecimals, 0.5f, 2, 2},
    {" Slope  ", "        ", FilterDisplay::TwoDecimals, 0.0f, 5, 3},
    {" InAmp  ", "        ", FilterDisplay::TwoDecimals, 0.8f, 3, 4, kGainRange},
    {" Outamp ", "        ", FilterDisplay::TwoDecimals, 1.2f, 4, 5, kGainRange},
};
static_assert(isConsistent(kFilterParams, Qel_Filter::kNumParams), "every slot and position used once");
static_assert(sizeof kFilterParams / sizeof kFilterParams[0] == Qel_Filter::kNumParams, "one row a parameter");

constexpr const char* kTypeNames[] = {"Low Pass", "Band Pass", "High Pass"};
constexpr std::int32_t kTypeCount = 3;
constexpr std::size_t kValueTextLength = 8;

bool isType(std::int32_t type) { return type >= 0 && type < kTypeCount; }

// Two-decimal fixed text of the filter's own; cut to the eight characters every value
// text is allowed, which only very large values reach.
void twoDecimals(float value, char* text) {
    char scratch[64];
    std::snprintf(scratch, sizeof scratch, "%.2f", static_cast<double>(value));
    scratch[kValueTextLength] = '\0';
    std::strcpy(text, scratch);
}

}  // namespace

Qel_Filter::Qel_Filter(audioMasterCallback audioMaster) : ParameterizedEffect(audioMaster, kFilterParams, {"Init"}) {
    stage1.configure(0.0f, 0.0f, load(sampleRate));
    stage2.configureLike(stage1);
    setNumInputs(1);
    setNumOutputs(2);
    hasVu();
    canProcessReplacing();
    setUniqueID(fourCharCode('Q', 'e', 'F', 'l'));
    suspend();
}

std::intptr_t Qel_Filter::dispatcher(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                                     float opt) {
    if (opcode >= effEditKeyDown && opcode <= effEndSetProgram) return 0;
    if (opcode == effGetVu) {
        const double level = std::floor(static_cast<double>(getVu()) * 32767.0 + 0.5);
        if (!(level > -2147483648.0)) return -2147483647 - 1;
        return level < 2147483647.0 ? static_cast<std::int32_t>(level) : 2147483647;
    }
    return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
}

void Qel_Filter::writeDisplay(FilterDisplay kind, float value, char* text) {
    switch (kind) {
        case FilterDisplay::TypeName: {
            const std::int32_t type = static_cast<std::int32_t>(value);
            if (isType(type)) std::strcpy(text, kTypeNames[type]);
            break;
        }
        case FilterDisplay::WholeHertz: {
            const double rounded = std::round(static_cast<double>(value));
            if (rounded >= 100000000.0)
                long2string(100000000, text);  // the overflow text
            else
                long2string(rounded > -2147483648.0 ? static_cast<std::int32_t>(rounded) : -2147483647 - 1, text);
            break;
        }
        case FilterDisplay::TwoDecimals: twoDecimals(value, text); break;
    }
}

float Qel_Filter::getVu() { return peak.exchange(0.0f, std::memory_order_relaxed); }

void Qel_Filter::suspend() {
    stage1.reset();
    stage2.reset();
}

void Qel_Filter::process(float** inputs, float** outputs, std::int32_t sampleFrames) {
    run<true>(inputs, outputs, sampleFrames);
}

void Qel_Filter::processReplacing(float** inputs, float** outputs, std::int32_t sampleFrames) {
    run<false>(inputs, outputs, sampleFrames);
}

namespace {

// One block's frames, run through the widest compiled variant the processor allows (on
// x86-64 Linux also AVX2 and AVX-512 builds of the same scalar loop: three-operand forms
// and, with AVX-512, 32 registers, so nothing spills). The lane type is not used: the
// filter's stages are one chain each.
template <bool accumulate, typename Controls>
struct FramesTask {
    const Controls& controls;
    TQelFilter1& stage1;
    TQelFilter1& stage2;
    const float* in;
    filterframes::FrameSink<accumulate>& sink;
    std::int32_t frames;

    template <typename Lane>
    ORVA_ALWAYS_INLINE void run() const {
        filterframes::runFrames(controls, stage1, stage2, in, sink, frames);
    }
};

}  // namespace

// The live values as the sample loop reads them, once per frame.
struct Qel_Filter::LiveControls {
    const Qel_Filter& filter;
    float typeValue() const { return filter.liveValue(kType); }
    float inputGain() const { return filter.liveValue(kInputGain); }
    float slope() const { return filter.liveValue(kSlope); }
    float outputGain() const { return filter.liveValue(kOutputGain); }
};

template <bool accumulate>
void Qel_Filter::run(float** inputs, float** outputs, std::int32_t sampleFrames) {
    if (!inputs || !outputs) return;
    const float cutoff = liveValue(kCutoff), q = liveValue(kResonance);
    const float rate = load(sampleRate);
    // Both stages take the same settings: the second copies the first's coefficients
    // instead of working out the sine again when the cutoff moves.
    stage1.configure(cutoff, q, rate);
    stage2.configureLike(stage1);
    filterframes::FrameSink<accumulate> sink{outputs[0], outputs[1], load(peak)};
    const LiveControls controls{*this};
    bformat::runWidest(FramesTask<accumulate, LiveControls>{controls, stage1, stage2, inputs[0], sink, sampleFrames});
    peak.store(sink.peak, std::memory_order_relaxed);
}
