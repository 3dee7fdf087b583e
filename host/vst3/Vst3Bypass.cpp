#include "Vst3Bypass.h"

#include <cmath>
#include <cstring>
#include <new>

#include "Vst3Strings.h"

using namespace vst3;

void fillBypassParameter(ParameterInfo& info) {
    info.id = kBypassParameterId;
    copyUtf16("Bypass", info.title, 128);
    copyUtf16("Bypass", info.shortTitle, 128);
    info.stepCount = 1;
    info.defaultNormalizedValue = 0.0;
    info.unitId = kRootUnitId;
    info.flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass;
}

const char* bypassText(ParamValue value) { return value >= 0.5 ? "On" : "Off"; }

bool bypassValue(const char* text, ParamValue& value) {
    if (std::strcmp(text, "On") == 0 || std::strcmp(text, "1") == 0) {
        value = 1.0;
        return true;
    }
    if (std::strcmp(text, "Off") == 0 || std::strcmp(text, "0") == 0) {
        value = 0.0;
        return true;
    }
    return false;
}

bool BypassFade::prepare(std::int32_t inputs, std::int32_t maxFrames, double sampleRate) {
    try {
        kept_.assign(std::size_t(inputs) * std::size_t(maxFrames), 0.0f);
    } catch (const std::bad_alloc&) {
        inputs_ = maxFrames_ = 0;
        return false;
    }
    inputs_ = inputs;
    maxFrames_ = maxFrames;
    const double frames = std::ceil(kBypassFadeSeconds * sampleRate);
    fadeFrames_ = frames >= 1.0 ? static_cast<std::int32_t>(frames) : 1;
    position_ = requested() ? fadeFrames_ : 0;
    return true;
}

void BypassFade::keepInputs(float* const* inputs, std::int32_t frames) {
    if (frames > maxFrames_) return;
    for (std::int32_t c = 0; c < inputs_; ++c)
        std::memcpy(&kept_[std::size_t(c) * std::size_t(maxFrames_)], inputs[c], sizeof(float) * std::size_t(frames));
}

void BypassFade::mix(float* const* outputs, std::int32_t outs, std::int32_t frames) {
    if (frames > maxFrames_) return;
    const std::int32_t target = requested() ? fadeFrames_ : 0;
    if (position_ == 0 && target == 0) return;
    const std::int32_t step = target > position_ ? 1 : -1;
    const float scale = 1.0f / static_cast<float>(fadeFrames_);
    for (std::int32_t f = 0; f < frames; ++f) {
        const float gain = static_cast<float>(position_) * scale;
        for (std::int32_t c = 0; c < outs; ++c) {
            const float dry = c < inputs_ ? kept_[std::size_t(c) * std::size_t(maxFrames_) + std::size_t(f)] : 0.0f;
            outputs[c][f] = position_ == fadeFrames_ ? dry : outputs[c][f] + gain * (dry - outputs[c][f]);
        }
        if (position_ != target) position_ += step;
    }
}
