// Extended plug-in base: answers opcodes 25 to 68 with neutral defaults, wraps the host's
// extended queries, and adds the remaining capability flags. Every plug-in derives from it.
#pragma once

#include "AudioEffect.h"

class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(audioMasterCallback audioMaster, std::int32_t numPrograms, std::int32_t numParams);

    // [ui-thread] Opcodes 25 and up; the rest go to AudioEffect::dispatcher.
    std::intptr_t dispatcher(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                             float opt) override;

    virtual PluginEditor* getEditor();
    void* getTimeInfo(std::int32_t filter);
    std::int32_t processEvents(void* events);
    bool canParameterBeAutomated(std::int32_t index);
    bool string2parameter(std::int32_t index, char* text);
    std::int32_t getNumCategories();
    bool getProgramNameIndexed(std::int32_t category, std::int32_t index, char* text);
    bool copyProgram(std::int32_t destination);
    bool sizeWindow(std::int32_t width, std::int32_t height);
    double updateSampleRate();
    std::int32_t updateBlockSize();
    void inputConnected(std::int32_t index, bool state);
    void outputConnected(std::int32_t index, bool state);
    bool getInputProperties(std::int32_t index, void* properties);
    bool getOutputProperties(std::int32_t index, void* properties);
    virtual std::int32_t getPlugCategory();
    std::int32_t reportCurrentPosition();
    float* reportDestinationBuffer();
    bool offlineNotify(void* files, std::int32_t count, bool start);
    bool offlinePrepare(void* task, std::int32_t count);
    bool offlineRun(void* task, std::int32_t count);
    bool getHostVendorString(char* text);
    std::int32_t canHostDo(char* text);
    // [thread-safe] The master panner calls it from its audio processing.
    bool updateDisplay();
    bool processVariableIo(void* varIo);
    bool setSpeakerArrangement(void* input, void* output);
    void setBlockSizeAndSampleRate(std::int32_t blockSize, float rate);
    bool setBypass(bool onOff);
    bool getEffectName(char* name);
    bool getErrorText(char* text);
    virtual bool getVendorString(char* text);
    virtual bool getProductString(char* text);
    std::int32_t getVendorVersion();
    virtual std::int32_t vendorSpecific(std::int32_t first, std::intptr_t second, void* ptr, float opt);
    std::int32_t canDo(char* text);
    void* getIcon();
    bool setViewPosition(std::int32_t x, std::int32_t y);
    std::int32_t getGetTailSize();
    std::int32_t fxIdle();
    bool getParameterProperties(std::int32_t index, void* properties);
    bool keysRequired();
    virtual std::int32_t getVstVersion();
    std::int32_t getMidiProgramName(std::int32_t channel, void* name);
    std::int32_t getCurrentMidiProgram(std::int32_t channel, void* name);
    std::int32_t getMidiProgramCategory(std::int32_t channel, void* category);
    bool hasMidiProgramsChanged(std::int32_t channel);
    bool getMidiKeyName(std::int32_t channel, void* keyName);
    bool beginSetProgram();
    bool endSetProgram();
    // [ui-thread] Bracket one user gesture on a parameter (host opcodes 43 and 44).
    virtual bool beginEdit(std::int32_t index);
    virtual bool endEdit(std::int32_t index);
    bool openFileSelector(void* selector);

    bool sendVstEventsToHost(void* events);
    bool closeFileSelector(void* selector);
    bool getChunkFile(void* pathBuffer);
};
