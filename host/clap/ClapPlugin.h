// One CLAP plug-in instance presenting the library's VST 2 plug-in: the lifecycle calls and
// `process`, all forwarded through the plug-in's record, and the editor's gestures and
// changes on their way to the host. Changes the plug-in makes itself while rendering go to
// the host with the same process call's output events (AudioThreadEdits). The extensions live in their own files and reach the
// instance through ClapPlugin::of.
#pragma once

#include <memory>
#include <vector>

#include "AudioThreadEdits.h"
#include "ClapCore.h"
#include "ClapExtensions.h"
#include "EditorHost.h"
#include "LiveEffect.h"

class ClapPlugin final : private EditListener {
public:
    ClapPlugin(const clap::Host* host, const clap::PluginDescriptor* descriptor);
    ~ClapPlugin();

    const clap::Plugin* plugin() const { return &plugin_; }
    static ClapPlugin* of(const clap::Plugin* plugin) { return static_cast<ClapPlugin*>(plugin->pluginData); }

    // Null until init has succeeded.
    EffectInstance* effect() const { return live_.effect.get(); }
    // The plug-in for work that belongs on the host's main thread (it allocates and takes
    // the editor's locks): null when the host's thread check says this is its audio thread.
    EffectInstance* effectOffAudioThread() const { return onAudioThread() ? nullptr : live_.effect.get(); }
    // The plug-in's input or output channel count; 0 before init.
    std::int32_t channels(bool isInput) const {
        return !live_.effect ? 0 : isInput ? live_.effect->record().numInputs : live_.effect->record().numOutputs;
    }
    // Each parameter's value right after creation: the defaults the host shows.
    const std::vector<float>& defaults() const { return live_.defaults; }
    // Each parameter as the plug-in's table describes it; empty until init has succeeded.
    const std::vector<HostParameter>& params() const { return live_.params; }
    EditorHost& editor() { return editor_; }
    // Hands the editor's gestures and changes waiting since the last call to the host.
    void sendEditorEvents(const clap::OutputEvents* out);

private:
    bool init();
    bool activate(double sampleRate, std::uint32_t maxFrames);
    void deactivate();
    void reset();
    clap::ProcessStatus process(const clap::Process& process);
    bool bindAudio(const clap::Process& process, float**& inputs, float**& outputs) const;
    // The plug-in's own changes made while rendering, as value events into the host's list.
    void sendAudioThreadEdits(const clap::OutputEvents* out);

    bool onAudioThread() const;
    void editEvent(const EditorEvent& event) override;
    static void installCallbacks(clap::Plugin& record);

    clap::Plugin plugin_;
    const clap::Host* host_;
    const clap::HostThreadCheck* threadCheck_ = nullptr;  // the host's, when it offers one
    EditorEventQueue editorEvents_;  // the UI thread's; the audio thread never pushes
    AudioThreadEdits audioEdits_;
    LiveEffect live_;
    EditorHost editor_;  // after live_, so the editor closes before the plug-in goes
    bool active_ = false;
};
