#include "ClapPlugin.h"

#include <new>

#include "AudioThreadFloatMode.h"
#include "ClapExtensionTables.h"
#include "ParameterEvents.h"

ClapPlugin::ClapPlugin(const clap::Host* host, const clap::PluginDescriptor* descriptor)
    : plugin_{}, host_(host), editor_(host) {
    plugin_.desc = descriptor;
    plugin_.pluginData = this;
    installCallbacks(plugin_);
}

ClapPlugin::~ClapPlugin() {
    editor_.destroy();
    if (live_.effect) live_.effect->setEditListener(nullptr);
}

bool ClapPlugin::init() {
    if (live_.effect) return true;
    if (host_ && host_->getExtension) {
        threadCheck_ = static_cast<const clap::HostThreadCheck*>(host_->getExtension(host_, clap::kExtThreadCheck));
        if (threadCheck_ && !threadCheck_->isAudioThread) threadCheck_ = nullptr;
    }
    if (!live_.open()) return false;
    if (!audioEdits_.reset(live_.effect->record().numParams)) {
        live_.close();
        return false;
    }
    live_.effect->setEditListener(this);
    return true;
}

bool ClapPlugin::onAudioThread() const { return threadCheck_ && threadCheck_->isAudioThread(host_); }

bool ClapPlugin::activate(double sampleRate, std::uint32_t maxFrames) {
    if (!effectOffAudioThread() || sampleRate <= 0.0) return false;
    live_.effect->dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    live_.effect->dispatch(effSetBlockSize, 0, static_cast<std::intptr_t>(maxFrames));
    live_.effect->dispatch(effMainsChanged, 0, 1);
    active_ = true;
    return true;
}

void ClapPlugin::deactivate() {
    if (!active_) return;
    live_.effect->dispatch(effMainsChanged, 0, 0);
    active_ = false;
}

// VST 2 has no reset of its own; switching the plug-in off and on again is how its hosts
// clear filter memories. The audio thread calls this between blocks, never during one.
void ClapPlugin::reset() {
    if (!active_) return;
    live_.effect->dispatch(effMainsChanged, 0, 0);
    live_.effect->dispatch(effMainsChanged, 0, 1);
}

bool ClapPlugin::bindAudio(const clap::Process& process, float**& inputs, float**& outputs) const {
    const AEffect& record = live_.effect->record();
    static float* noChannels[1] = {nullptr};
    inputs = noChannels;
    outputs = noChannels;
    if (record.numInputs > 0) {
        if (process.audioInputsCount < 1 || !process.audioInputs[0].data32 ||
            process.audioInputs[0].channelCount < static_cast<std::uint32_t>(record.numInputs))
            return false;
        inputs = process.audioInputs[0].data32;
    }
    if (record.numOutputs > 0) {
        if (process.audioOutputsCount < 1 || !process.audioOutputs[0].data32 ||
            process.audioOutputs[0].channelCount < static_cast<std::uint32_t>(record.numOutputs))
            return false;
        outputs = process.audioOutputs[0].data32;
    }
    return true;
}

// Each changed parameter as one value event at the block's start, without a gesture: the
// plug-in's own change is no user's. A parameter the host's list refuses waits for the next
// call.
void ClapPlugin::sendAudioThreadEdits(const clap::OutputEvents* out) {
    if (!out || !out->tryPush) return;
    audioEdits_.drain([this, out](std::int32_t index, float value) {
        clap::EventParamValue event{};
        event.header = {sizeof event, 0, clap::kCoreEventSpace, clap::kEventParamValue, 0};
        event.paramId = static_cast<clap::Id>(index);
        event.noteId = event.portIndex = event.channel = event.key = -1;
        event.value = live_.params[static_cast<std::size_t>(index)].clapValueOf(value);
        return out->tryPush(out, &event.header);
    });
}

// The plug-ins read their parameters once per block, so every parameter event of the block
// is applied before it, whatever its frame offset. The whole call counts as rendering, so
// any change the plug-in reports during it is kept for this call's output events.
clap::ProcessStatus ClapPlugin::process(const clap::Process& process) {
    const AudioThreadFloatMode mode;  // the whole call, the adapter's own work included
    audioEdits_.renderBegin();
    applyParameterEvents(live_.effect->record(), live_.params, process.inEvents);
    sendEditorEvents(process.outEvents);
    clap::ProcessStatus status = clap::kProcessContinue;
    float** inputs = nullptr;
    float** outputs = nullptr;
    if (process.framesCount > 0) {
        if (bindAudio(process, inputs, outputs))
            live_.effect->render(inputs, outputs, static_cast<std::int32_t>(process.framesCount));
        else
            status = clap::kProcessError;
    }
    audioEdits_.renderEnd();
    sendAudioThreadEdits(process.outEvents);
    return status;
}

// The plug-in has already stored a changed value. One made during a process call goes out
// with that call's events; one from the editor (UI thread) waits in the editor's queue until
// the host next collects output events, which it is asked to do soon.
void ClapPlugin::editEvent(const EditorEvent& event) {
    if (audioEdits_.take(event)) return;
    if (!editorEvents_.push(event) || !host_ || !host_->getExtension) return;
    const auto* params = static_cast<const clap::HostParams*>(host_->getExtension(host_, clap::kExtParams));
    if (params && params->requestFlush) params->requestFlush(host_);
}

void ClapPlugin::installCallbacks(clap::Plugin& record) {
    record.init = [](const clap::Plugin* p) { return of(p)->init(); };
    record.destroy = [](const clap::Plugin* p) {
        ClapPlugin* self = of(p);
        self->deactivate();
        delete self;
    };
    record.activate = [](const clap::Plugin* p, double rate, std::uint32_t, std::uint32_t maxFrames) {
        return of(p)->activate(rate, maxFrames);
    };
    record.deactivate = [](const clap::Plugin* p) { of(p)->deactivate(); };
    // The plug-ins keep no state between start and stop beyond what activation set up.
    record.startProcessing = [](const clap::Plugin* p) { return of(p)->active_; };
    record.stopProcessing = [](const clap::Plugin*) {};
    record.reset = [](const clap::Plugin* p) { of(p)->reset(); };
    record.process = [](const clap::Plugin* p, const clap::Process* process) {
        ClapPlugin* self = of(p);
        if (!process || !self->active_) return clap::kProcessError;
        return self->process(*process);
    };
    record.getExtension = [](const clap::Plugin* p, const char* id) {
        const EffectInstance* effect = of(p)->effect();
        return clapExtension(id, effect && of(p)->editor_.hasEditor(*effect));
    };
    record.onMainThread = [](const clap::Plugin*) {};
}
