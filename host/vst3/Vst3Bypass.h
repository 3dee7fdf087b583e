// The VST 3 build's own bypass parameter (kBypassParameterId), which the VST 2 plug-in does
// not have. Bypassed, input channel c goes to output channel c and the outputs without an
// input of the same index are silent; switching glides over kBypassFadeSeconds with a
// linear crossfade between the processed and the passed-through signal, so it does not
// click. The plug-in keeps processing meanwhile, so it resumes from a running state.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "Vst3Controller.h"

constexpr vst3::ParamID kBypassParameterId = 0x42595053;  // "BYPS"
constexpr double kBypassFadeSeconds = 0.01;

void fillBypassParameter(vst3::ParameterInfo& info);
// "On" or "Off"; the reverse accepts those and "1"/"0".
const char* bypassText(vst3::ParamValue value);
bool bypassValue(const char* text, vst3::ParamValue& value);

class BypassFade {
public:
    // [setup] Sizes the copy of the inputs for blocks up to `maxFrames` and the glide for
    // `sampleRate`; jumps to the requested state. False when out of memory.
    bool prepare(std::int32_t inputs, std::int32_t maxFrames, double sampleRate);
    // [any thread] The requested state.
    void request(bool bypassed) { requested_.store(bypassed, std::memory_order_relaxed); }
    bool requested() const { return requested_.load(std::memory_order_relaxed); }

    // [audio thread] Whether the block needs the inputs kept (bypassed or gliding); when it
    // does, keepInputs must be called before the plug-in renders, since a host may hand the
    // same buffers as inputs and outputs.
    bool engaged() const { return position_ > 0 || requested(); }
    void keepInputs(float* const* inputs, std::int32_t frames);
    // [audio thread] Mixes the kept inputs into the rendered outputs for the block.
    void mix(float* const* outputs, std::int32_t outs, std::int32_t frames);

private:
    std::atomic<bool> requested_{false};
    // The glide's position: 0 processed, fadeFrames_ passed through; audio thread only.
    std::int32_t position_ = 0;
    std::int32_t fadeFrames_ = 1;
    std::int32_t inputs_ = 0;
    std::int32_t maxFrames_ = 0;
    std::vector<float> kept_;  // inputs_ channels of maxFrames_ samples
};
