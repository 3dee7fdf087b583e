#include "Lv2Plugin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "AudioThreadFloatMode.h"
#include "Lv2Features.h"
#include "lv2/atom/atom.h"
#include "lv2/buf-size/buf-size.h"
#include "lv2/options/options.h"

namespace {

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

Lv2Plugin* Lv2Plugin::create(const char* uri, double sampleRate, const LV2_Feature* const* features) {
    if (!(sampleRate > 0.0) || sampleRate > 1e7) {
        std::fprintf(stderr, "%s: refused: sample rate %g\n", uri, sampleRate);
        return nullptr;
    }
    std::unique_ptr<Lv2Plugin> plugin(new (std::nothrow) Lv2Plugin);
    try {
        if (!plugin || !plugin->open(uri, sampleRate, features)) {
            std::fprintf(stderr, "%s: refused: the plug-in cannot be created\n", uri);
            return nullptr;
        }
    } catch (...) {
        std::fprintf(stderr, "%s: refused: out of memory\n", uri);
        return nullptr;
    }
    return plugin.release();
}

bool Lv2Plugin::open(const char* uri, double sampleRate, const LV2_Feature* const* features) {
    if (!live_.open()) return false;
    const AEffect& record = live_.effect->record();
    if (record.numInputs < 0 || record.numOutputs < 0 || record.numParams < 0) return false;
    layout_ = {static_cast<std::uint32_t>(record.numInputs), static_cast<std::uint32_t>(record.numOutputs),
               static_cast<std::uint32_t>(record.numParams)};
    stateKey_ = std::string(uri) + kLv2StateFragment;
    sampleRate_ = sampleRate;
    map_ = static_cast<const LV2_URID_Map*>(featureData(features, LV2_URID__map));
    if (map_ && !map_->map) map_ = nullptr;
    readOptions(features);
    inputs_.assign(layout_.inputs, nullptr);
    outputs_.assign(layout_.outputs, nullptr);
    controls_.assign(layout_.parameters, nullptr);
    lastSeen_.assign(layout_.parameters, 0);
    seen_.assign(layout_.parameters, 0);
    scratch_.assign(static_cast<std::size_t>(layout_.inputs) * static_cast<std::size_t>(blockLength_), 0.0f);
    scratchInputs_.assign(layout_.inputs + 1, nullptr);
    chunkOutputs_.assign(layout_.outputs + 1, nullptr);
    for (std::uint32_t c = 0; c < layout_.inputs; ++c)
        scratchInputs_[c] = scratch_.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(blockLength_);
    return true;
}

// The block length from the host's options (the nominal one, else the largest), which the
// plug-in is told as VST 2 hosts tell it. Options need the host's URID map to be read.
void Lv2Plugin::readOptions(const LV2_Feature* const* features) {
    const auto* options = static_cast<const LV2_Options_Option*>(featureData(features, LV2_OPTIONS__options));
    if (!options || !map_) return;
    const LV2_URID intType = map_->map(map_->handle, LV2_ATOM__Int);
    const LV2_URID nominal = map_->map(map_->handle, LV2_BUF_SIZE__nominalBlockLength);
    const LV2_URID maximal = map_->map(map_->handle, LV2_BUF_SIZE__maxBlockLength);
    std::int32_t nominalLength = 0, maxLength = 0;
    for (const LV2_Options_Option* o = options; o->key || o->value; ++o) {
        if (o->context != LV2_OPTIONS_INSTANCE || o->type != intType || o->size != sizeof(std::int32_t) || !o->value)
            continue;
        std::int32_t value = 0;
        std::memcpy(&value, o->value, sizeof value);
        if (value <= 0 || value > (1 << 20)) continue;
        if (o->key == nominal) nominalLength = value;
        if (o->key == maximal) maxLength = value;
    }
    if (maxLength > 0) blockLength_ = maxLength;
    if (nominalLength > 0 && (maxLength == 0 || nominalLength <= maxLength)) blockLength_ = nominalLength;
}

bool Lv2Plugin::stateUrids(const LV2_Feature* const* features, LV2_URID& key, LV2_URID& chunkType) const {
    const auto* map = static_cast<const LV2_URID_Map*>(featureData(features, LV2_URID__map));
    if (!map || !map->map) map = map_;
    if (!map) return false;
    key = map->map(map->handle, stateKey_.c_str());
    chunkType = map->map(map->handle, LV2_ATOM__Chunk);
    return key != 0 && chunkType != 0;
}

// Ports past the plug-in's count are ignored; a null pointer disconnects.
void Lv2Plugin::connect(std::uint32_t port, void* data) {
    if (port < layout_.firstOutput())
        inputs_[port] = static_cast<float*>(data);
    else if (port < layout_.firstControl())
        outputs_[port - layout_.firstOutput()] = static_cast<float*>(data);
    else if (port < layout_.count())
        controls_[port - layout_.firstControl()] = static_cast<const float*>(data);
}

void Lv2Plugin::activate() {
    if (active_) return;
    live_.effect->dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate_));
    live_.effect->dispatch(effSetBlockSize, 0, blockLength_);
    live_.effect->dispatch(effMainsChanged, 0, 1);
    active_ = true;
}

void Lv2Plugin::deactivate() {
    if (!active_) return;
    live_.effect->dispatch(effMainsChanged, 0, 0);
    active_ = false;
}

// A control value reaches the plug-in when it differs from the one last applied, so the
// plug-in's own changes (the rig decoder ending its loudspeaker test) stand until the host
// moves the port. NaN is no value; others are clamped to the declared range.
void Lv2Plugin::applyControls() {
    for (std::uint32_t i = 0; i < layout_.parameters; ++i) {
        const float* port = controls_[i];
        if (!port) continue;
        const float value = *port;
        const std::uint32_t bits = bitsOf(value);
        if (seen_[i] && lastSeen_[i] == bits) continue;
        seen_[i] = 1;
        lastSeen_[i] = bits;
        float hostValue = 0.0f;
        if (live_.params[i].hostValueOfClap(value, hostValue))
            live_.effect->setParameter(static_cast<std::int32_t>(i), hostValue);
    }
}

void Lv2Plugin::silenceOutputs(std::uint32_t frames) const {
    for (float* out : outputs_)
        if (out) std::memset(out, 0, sizeof(float) * frames);
}

bool Lv2Plugin::aliased() const {
    for (const float* in : inputs_)
        for (const float* out : outputs_)
            if (in == out) return true;
    return false;
}

// In-place hosts: the inputs are copied aside a block length at a time before the plug-in
// writes its outputs over them.
void Lv2Plugin::renderThroughScratch(std::uint32_t frames) {
    const auto chunkLength = static_cast<std::uint32_t>(blockLength_);
    for (std::uint32_t done = 0; done < frames;) {
        const std::uint32_t n = std::min(chunkLength, frames - done);
        for (std::uint32_t c = 0; c < layout_.inputs; ++c)
            std::memcpy(scratchInputs_[c], inputs_[c] + done, sizeof(float) * n);
        for (std::uint32_t c = 0; c < layout_.outputs; ++c) chunkOutputs_[c] = outputs_[c] + done;
        live_.effect->render(scratchInputs_.data(), chunkOutputs_.data(), static_cast<std::int32_t>(n));
        done += n;
    }
}

// Controls first (the plug-ins read their parameters once per block), then the audio when
// every audio port is connected; an instance that is not active, or lacks a buffer, is silent.
void Lv2Plugin::run(std::uint32_t frames) {
    const AudioThreadFloatMode mode;
    applyControls();
    if (frames == 0) return;
    const bool connected = std::none_of(inputs_.begin(), inputs_.end(), [](float* p) { return !p; }) &&
                           std::none_of(outputs_.begin(), outputs_.end(), [](float* p) { return !p; });
    if (!active_ || !connected || frames > static_cast<std::uint32_t>(INT32_MAX)) {
        silenceOutputs(frames);
        return;
    }
    if (aliased()) {
        renderThroughScratch(frames);
        return;
    }
    static float* noChannels[1] = {nullptr};
    live_.effect->render(inputs_.empty() ? noChannels : inputs_.data(),
                         outputs_.empty() ? noChannels : outputs_.data(), static_cast<std::int32_t>(frames));
}
