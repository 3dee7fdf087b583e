// Plug-in base: owns the record handed to the host, turns opcodes 0 to 24 into virtual
// calls, keeps sample rate, block size, current program and the host callback, and holds
// the value-to-text conversions every plug-in uses for its parameter displays.
//
// Threads: the host calls the dispatcher from its UI thread, process/processReplacing from
// its audio thread, and setParameter/getParameter from either. Nothing here locks. A value
// one thread writes and another reads is a relaxed atomic (RelaxedFloat.h; the parameters'
// rule is in ParameterizedEffect.h), and the audio thread copies what it needs once per
// block; the record and the other fields here are set while the host is not processing. Host-called entry points carry one of three tags:
// [ui-thread], [audio-thread] or [thread-safe] (either thread, at any time).
#pragma once

#include <atomic>
#include <cstdint>

#include "AEffect.h"

class PluginEditor;

class AudioEffect {
public:
    AudioEffect(audioMasterCallback audioMaster, std::int32_t numPrograms, std::int32_t numParams);
    virtual ~AudioEffect();

    // [thread-safe] Some hosts call these from the audio thread too.
    virtual void setParameter(std::int32_t index, float value);
    virtual float getParameter(std::int32_t index);
    // [ui-thread] Stores the value first, then tells the host (audioMasterAutomate).
    void setParameterAutomated(std::int32_t index, float value);

    // [audio-thread] process adds into the outputs; processReplacing overwrites them.
    virtual void process(float** inputs, float** outputs, std::int32_t sampleFrames) = 0;
    virtual void processReplacing(float** inputs, float** outputs, std::int32_t sampleFrames);

    // [ui-thread] Opcodes 0 to 24; everything else answers 0.
    virtual std::intptr_t dispatcher(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                                     float opt);

    virtual void open();
    virtual void close();
    std::int32_t getProgram();
    virtual void setProgram(std::int32_t program);
    virtual void setProgramName(char* name);
    virtual void getProgramName(char* name);
    virtual void getParameterLabel(std::int32_t index, char* label);
    virtual void getParameterDisplay(std::int32_t index, char* text);
    virtual void getParameterName(std::int32_t index, char* text);
    virtual float getVu();
    virtual std::int32_t getChunk(void** data, bool isPreset);
    virtual std::int32_t setChunk(void* data, std::int32_t byteSize, bool isPreset);
    virtual void setSampleRate(float sampleRate);
    virtual void setBlockSize(std::int32_t blockSize);
    virtual void suspend();
    virtual void resume();

    // Record setters: called from constructors, since hosts read the record once at load.
    void setUniqueID(std::int32_t id);
    void setNumInputs(std::int32_t inputs);
    void setNumOutputs(std::int32_t outputs);
    void hasVu(bool state = true);
    void canMono(bool state = true);
    void canProcessReplacing(bool state = true);
    void programsAreChunks(bool state = true);

    float getSampleRate();

    // Host queries; without a host callback each answers its neutral value.
    std::int32_t getMasterVersion();
    std::int32_t getCurrentUniqueId();
    void masterIdle();
    bool isInputConnected(std::int32_t input);
    bool isOutputConnected(std::int32_t output);

    // Eight-character value texts (at most 8 characters plus the NUL).
    void dB2string(float value, char* text);
    void Hz2string(float samples, char* text);
    void ms2string(float samples, char* text);
    void float2string(float value, char* text);
    void long2string(std::int32_t value, char* text);

    AEffect* getAeffect() { return &cEffect; }
    PluginEditor* getEditorPointer() const { return editor; }
    // The editor base installs itself here; the plug-in deletes it on destruction.
    void setEditor(PluginEditor* newEditor) { editor = newEditor; }
    void setFlag(std::int32_t bit, bool state);
    // The vendor the build declares (orva_add_plugin's VENDOR), handed over by the library's
    // entry point before the host sees the plug-in; AudioEffectX::getVendorString answers it.
    void setDeclaredVendor(const char* text) { declaredVendor = text; }

protected:
    // Sends one opcode to the host; answers `fallback` when there is no host callback.
    std::intptr_t callHost(std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                           void* ptr = nullptr, float opt = 0.0f, std::intptr_t fallback = 0);

    // Set on the UI thread (effSetSampleRate, effSetBlockSizeAndSampleRate), read by the
    // audio thread at block start: the one copy of the rate every plug-in uses.
    std::atomic<float> sampleRate;
    PluginEditor* editor;
    audioMasterCallback audioMaster;
    std::int32_t numPrograms;
    std::int32_t numParams;
    std::int32_t curProgram;
    std::int32_t blockSize;
    AEffect cEffect;
    const char* declaredVendor = nullptr;  // a literal of the library's, or none

private:
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;
};
