// IAudioProcessor: bus arrangements, set-up and the process call. The process call
// allocates nothing and takes no lock: it applies the block's parameter changes through the
// record's setParameter (safe from the audio thread in every plug-in of the suite) and runs
// the block through the record.
#include <cmath>
#include <cstring>

#include "AudioThreadFloatMode.h"
#include "Vst3Buses.h"
#include "Vst3Plugin.h"

using namespace vst3;

namespace {

bool allZero(const float* samples, int32 frames) {
    for (int32 f = 0; f < frames; ++f)
        if (samples[f] != 0.0f) return false;
    return true;
}

// Channels a host's bus has beyond the plug-in's are cleared, however many; every channel
// whose block is all zeros is flagged silent, so a host may skip it downstream (the flags
// have room for the first 64 channels only).
void flagSilentChannels(AudioBusBuffers& bus, std::int32_t used, int32 frames) {
    bus.silenceFlags = 0;
    if (!bus.channelBuffers32) return;
    for (std::int32_t c = 0; c < bus.numChannels; ++c) {
        float* channel = bus.channelBuffers32[c];
        if (!channel) continue;
        if (c >= used) std::memset(channel, 0, sizeof(float) * std::size_t(frames));
        if (c < 64 && (c >= used || allZero(channel, frames))) bus.silenceFlags |= uint64(1) << c;
    }
}

}  // namespace

tresult Vst3Plugin::setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                       int32 numOuts) {
    if (!live_.effect) return kNotInitialized;
    if (numIns < 0 || numOuts < 0 || (numIns > 0 && !inputs) || (numOuts > 0 && !outputs)) return kInvalidArgument;
    const int32 wantIns = getBusCount(kAudio, kInput);
    const int32 wantOuts = getBusCount(kAudio, kOutput);
    if (active_ || numIns != wantIns || numOuts != wantOuts) return kResultFalse;
    if ((wantIns && channelCount(inputs[0]) != channels(kInput)) ||
        (wantOuts && channelCount(outputs[0]) != channels(kOutput)))
        return kResultFalse;
    if (wantIns) arrangements_[kInput] = inputs[0];
    if (wantOuts) arrangements_[kOutput] = outputs[0];
    return kResultTrue;
}

tresult Vst3Plugin::getBusArrangement(BusDirection direction, int32 index, SpeakerArrangement& arrangement) {
    if (index != 0 || getBusCount(kAudio, direction) != 1) return kInvalidArgument;
    arrangement = arrangements_[direction];
    return kResultOk;
}

tresult Vst3Plugin::canProcessSampleSize(int32 symbolicSampleSize) {
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

uint32 Vst3Plugin::getLatencySamples() { return 0; }

uint32 Vst3Plugin::getTailSamples() { return 0; }

// Some hosts send the set-up again while the plug-in is active (right after activation,
// or when the device changes): a new rate or block size re-activates the plug-in with it.
tresult Vst3Plugin::setupProcessing(ProcessSetup& setup) {
    if (!live_.effect) return kNotInitialized;
    if (setup.symbolicSampleSize != kSample32) return kResultFalse;
    if (!(setup.sampleRate > 0.0 && std::isfinite(setup.sampleRate)) || setup.maxSamplesPerBlock <= 0)
        return kInvalidArgument;
    const bool changed =
        setup.sampleRate != setup_.sampleRate || setup.maxSamplesPerBlock != setup_.maxSamplesPerBlock;
    setup_ = setup;
    if (active_ && changed) {
        setActive(false);
        return setActive(true);
    }
    return kResultOk;
}

// The plug-ins keep no state between start and stop beyond what activation set up.
tresult Vst3Plugin::setProcessing(TBool) { return active_ ? kResultOk : kNotInitialized; }

bool Vst3Plugin::isPluginParameter(ParamID id) const {
    return live_.effect && id < static_cast<ParamID>(live_.effect->record().numParams);
}

void Vst3Plugin::applyNormalized(ParamID id, ParamValue value) {
    if (std::isnan(value)) return;
    value = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
    float hostValue = 0.0f;
    if (isPluginParameter(id)) {
        if (live_.params[id].hostValueOfNormalized(value, hostValue))
            live_.effect->setParameter(static_cast<std::int32_t>(id), hostValue);
    } else if (id == kProgramParameterId && hasProgramList()) {
        const std::int32_t last = live_.effect->record().numPrograms - 1;
        live_.effect->dispatch(effSetProgram, 0, static_cast<std::intptr_t>(std::lround(value * last)));
    } else if (id == kBypassParameterId) {
        bypass_.request(value >= 0.5);
    }
}

// Each queue's last point is the value for the whole block.
void Vst3Plugin::applyParameterChanges(IParameterChanges* changes) {
    if (!changes) return;
    const int32 count = changes->getParameterCount();
    for (int32 i = 0; i < count; ++i) {
        IParamValueQueue* queue = changes->getParameterData(i);
        if (!queue) continue;
        const int32 points = queue->getPointCount();
        int32 offset = 0;
        ParamValue value = 0.0;
        if (points > 0 && queue->getPoint(points - 1, offset, value) == kResultOk)
            applyNormalized(queue->getParameterId(), value);
    }
}

// The host's buses must carry at least the plug-in's channels; missing buffers refuse the
// block rather than reach the plug-in.
bool Vst3Plugin::bindAudio(const ProcessData& data, float**& inputs, float**& outputs) const {
    static float* noChannels[1] = {nullptr};
    inputs = noChannels;
    outputs = noChannels;
    const std::int32_t ins = channels(kInput);
    const std::int32_t outs = channels(kOutput);
    if (ins > 0) {
        if (data.numInputs < 1 || !data.inputs || data.inputs[0].numChannels < ins || !data.inputs[0].channelBuffers32)
            return false;
        inputs = data.inputs[0].channelBuffers32;
    }
    if (outs > 0) {
        if (data.numOutputs < 1 || !data.outputs || data.outputs[0].numChannels < outs ||
            !data.outputs[0].channelBuffers32)
            return false;
        outputs = data.outputs[0].channelBuffers32;
    }
    for (std::int32_t c = 0; c < ins; ++c)
        if (!inputs[c]) return false;
    for (std::int32_t c = 0; c < outs; ++c)
        if (!outputs[c]) return false;
    return true;
}

// Each changed parameter as one point at the block's start, as a normalised value; a
// parameter the host's list does not take stays for the next call.
void Vst3Plugin::sendAudioThreadEdits(IParameterChanges* changes) {
    if (!changes) return;
    audioEdits_.drain([this, changes](std::int32_t index, float value) {
        int32 queueIndex = 0;
        int32 pointIndex = 0;
        IParamValueQueue* queue = changes->addParameterData(static_cast<ParamID>(index), queueIndex);
        const ParamValue normalized = live_.params[static_cast<std::size_t>(index)].normalizedOf(value);
        return queue && queue->addPoint(0, normalized, pointIndex) == kResultOk;
    });
}

// The whole call, the adapter's own mixing (bypass, silence flags) included, runs in the
// audio thread's floating-point mode.
tresult Vst3Plugin::process(ProcessData& data) {
    const AudioThreadFloatMode mode;
    if (!live_.effect) return kNotInitialized;
    if (data.symbolicSampleSize != kSample32 || data.numSamples < 0) return kInvalidArgument;
    applyParameterChanges(data.inputParameterChanges);
    if (data.numSamples == 0) return kResultOk;  // a parameter flush
    if (!active_) return kNotInitialized;
    if (data.numSamples > maxBlock()) return kInvalidArgument;
    float** inputs = nullptr;
    float** outputs = nullptr;
    if (!bindAudio(data, inputs, outputs)) return kInvalidArgument;
    const bool bypassing = bypass_.engaged();
    if (bypassing) bypass_.keepInputs(inputs, data.numSamples);
    audioEdits_.renderBegin();
    live_.effect->render(inputs, outputs, data.numSamples);
    audioEdits_.renderEnd();
    if (bypassing) bypass_.mix(outputs, channels(kOutput), data.numSamples);
    sendAudioThreadEdits(data.outputParameterChanges);
    if (data.numOutputs > 0 && data.outputs) flagSilentChannels(data.outputs[0], channels(kOutput), data.numSamples);
    return kResultOk;
}
