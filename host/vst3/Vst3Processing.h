// The processing side of the VST 3 interface: the component with its buses and state, the
// audio processor with its set-up and process call, and the parameter changes and event
// lists a process call carries. Written from the format's public documentation.
#pragma once

#include "Vst3Base.h"

namespace vst3 {

using ParamID = uint32;
using ParamValue = double;
using SampleRate = double;
using Sample32 = float;
using Sample64 = double;
using SpeakerArrangement = uint64;  // one bit per speaker
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;

enum MediaTypes : MediaType { kAudio = 0, kEvent = 1 };
enum BusDirections : BusDirection { kInput = 0, kOutput = 1 };
enum BusTypes : BusType { kMain = 0, kAux = 1 };
enum SymbolicSampleSizes : int32 { kSample32 = 0, kSample64 = 1 };
enum ProcessModes : int32 { kRealtime = 0, kPrefetch = 1, kOffline = 2 };

// Speaker bits used here: the mono speaker, and the first speaker positions in bit order
// for discrete layouts (left, right, centre, LFE, surround left/right, ...).
constexpr SpeakerArrangement kSpeakerMono = SpeakerArrangement(1) << 19;

struct BusInfo {
    enum BusFlags : uint32 { kDefaultActive = 1 };
    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    String128 name;
    BusType busType;
    uint32 flags;
};

struct RoutingInfo {
    MediaType mediaType;
    int32 busIndex;
    int32 channel;
};

class IComponent : public IPluginBase {
public:
    virtual tresult ORVA_VST3_CALL getControllerClassId(TUID classId) = 0;
    virtual tresult ORVA_VST3_CALL setIoMode(IoMode mode) = 0;
    virtual int32 ORVA_VST3_CALL getBusCount(MediaType type, BusDirection direction) = 0;
    virtual tresult ORVA_VST3_CALL getBusInfo(MediaType type, BusDirection direction, int32 index,
                                              BusInfo& bus) = 0;
    virtual tresult ORVA_VST3_CALL getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
    virtual tresult ORVA_VST3_CALL activateBus(MediaType type, BusDirection direction, int32 index,
                                               TBool state) = 0;
    virtual tresult ORVA_VST3_CALL setActive(TBool state) = 0;
    virtual tresult ORVA_VST3_CALL setState(IBStream* state) = 0;
    virtual tresult ORVA_VST3_CALL getState(IBStream* state) = 0;
};
constexpr Uid kIComponentIid = Uid::fromWords(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);

class IParamValueQueue : public FUnknown {
public:
    virtual ParamID ORVA_VST3_CALL getParameterId() = 0;
    virtual int32 ORVA_VST3_CALL getPointCount() = 0;
    virtual tresult ORVA_VST3_CALL getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
    virtual tresult ORVA_VST3_CALL addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;
};
constexpr Uid kIParamValueQueueIid = Uid::fromWords(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);

class IParameterChanges : public FUnknown {
public:
    virtual int32 ORVA_VST3_CALL getParameterCount() = 0;
    virtual IParamValueQueue* ORVA_VST3_CALL getParameterData(int32 index) = 0;
    virtual IParamValueQueue* ORVA_VST3_CALL addParameterData(const ParamID& id, int32& index) = 0;
};
constexpr Uid kIParameterChangesIid = Uid::fromWords(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);

// The plug-ins take no note or other events; the record is only passed by reference.
struct Event;
class IEventList : public FUnknown {
public:
    virtual int32 ORVA_VST3_CALL getEventCount() = 0;
    virtual tresult ORVA_VST3_CALL getEvent(int32 index, Event& event) = 0;
    virtual tresult ORVA_VST3_CALL addEvent(Event& event) = 0;
};
constexpr Uid kIEventListIid = Uid::fromWords(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);

struct ProcessSetup {
    int32 processMode;
    int32 symbolicSampleSize;
    int32 maxSamplesPerBlock;
    SampleRate sampleRate;
};

struct AudioBusBuffers {
    int32 numChannels;
    uint64 silenceFlags;  // bit c set: channel c is silent
    union {
        Sample32** channelBuffers32;
        Sample64** channelBuffers64;
    };
};

struct ProcessContext;  // transport information, not read by these plug-ins

struct ProcessData {
    int32 processMode;
    int32 symbolicSampleSize;
    int32 numSamples;
    int32 numInputs;
    int32 numOutputs;
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};

class IAudioProcessor : public FUnknown {
public:
    virtual tresult ORVA_VST3_CALL setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                      SpeakerArrangement* outputs, int32 numOuts) = 0;
    virtual tresult ORVA_VST3_CALL getBusArrangement(BusDirection direction, int32 index,
                                                     SpeakerArrangement& arrangement) = 0;
    virtual tresult ORVA_VST3_CALL canProcessSampleSize(int32 symbolicSampleSize) = 0;
    virtual uint32 ORVA_VST3_CALL getLatencySamples() = 0;
    virtual tresult ORVA_VST3_CALL setupProcessing(ProcessSetup& setup) = 0;
    virtual tresult ORVA_VST3_CALL setProcessing(TBool state) = 0;
    virtual tresult ORVA_VST3_CALL process(ProcessData& data) = 0;
    virtual uint32 ORVA_VST3_CALL getTailSamples() = 0;
};
constexpr Uid kIAudioProcessorIid = Uid::fromWords(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);

static_assert(sizeof(BusInfo) == 12 + 256 + 8, "BusInfo layout");
static_assert(sizeof(RoutingInfo) == 12, "RoutingInfo layout");
static_assert(offsetof(ProcessSetup, sampleRate) == 16 && sizeof(ProcessSetup) == 24, "ProcessSetup layout");
static_assert(offsetof(AudioBusBuffers, silenceFlags) == 8 && sizeof(AudioBusBuffers) == 24, "AudioBusBuffers layout");
// Five 32-bit fields, then seven pointers at pointer alignment.
constexpr std::size_t kProcessDataPointers = sizeof(void*) == 8 ? 24 : 20;
static_assert(offsetof(ProcessData, inputs) == kProcessDataPointers &&
                  sizeof(ProcessData) == kProcessDataPointers + 7 * sizeof(void*),
              "ProcessData layout");

}  // namespace vst3
