// The core of the CLAP plug-in interface as this suite uses it: version, entry, factory,
// descriptor, host and plug-in records, process call, events and streams. Written from the
// format's public documentation; plain C layouts with the platform's default alignment and
// calling convention, pinned by the static_asserts at the end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace clap {

using Id = std::uint32_t;
constexpr Id kInvalidId = UINT32_MAX;
constexpr std::size_t kNameSize = 256;
constexpr std::size_t kPathSize = 1024;

struct Version {
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t revision;
};
// The interface version these declarations follow.
constexpr Version kVersion = {1, 2, 2};

struct PluginDescriptor {
    Version clapVersion;
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manualUrl;
    const char* supportUrl;
    const char* version;
    const char* description;
    const char* const* features;  // null-terminated
};

struct Host {
    Version clapVersion;
    void* hostData;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    const void* (*getExtension)(const Host* host, const char* extensionId);
    void (*requestRestart)(const Host* host);
    void (*requestProcess)(const Host* host);
    void (*requestCallback)(const Host* host);
};

struct EventHeader {
    std::uint32_t size;  // of the whole event, header included
    std::uint32_t time;  // frame offset within the block
    std::uint16_t spaceId;
    std::uint16_t type;
    std::uint32_t flags;
};
constexpr std::uint16_t kCoreEventSpace = 0;
constexpr std::uint16_t kEventParamValue = 5;
constexpr std::uint16_t kEventParamGestureBegin = 7;
constexpr std::uint16_t kEventParamGestureEnd = 8;

struct EventParamValue {
    EventHeader header;
    Id paramId;
    void* cookie;
    std::int32_t noteId;
    std::int16_t portIndex;
    std::int16_t channel;
    std::int16_t key;
    double value;
};

struct EventParamGesture {
    EventHeader header;
    Id paramId;
};

struct InputEvents {
    void* ctx;
    std::uint32_t (*size)(const InputEvents* list);
    const EventHeader* (*get)(const InputEvents* list, std::uint32_t index);
};

struct OutputEvents {
    void* ctx;
    bool (*tryPush)(const OutputEvents* list, const EventHeader* event);
};

struct AudioBuffer {
    float** data32;
    double** data64;
    std::uint32_t channelCount;
    std::uint32_t latency;
    std::uint64_t constantMask;
};

struct Process {
    std::int64_t steadyTime;
    std::uint32_t framesCount;
    const void* transport;
    const AudioBuffer* audioInputs;
    AudioBuffer* audioOutputs;
    std::uint32_t audioInputsCount;
    std::uint32_t audioOutputsCount;
    const InputEvents* inEvents;
    const OutputEvents* outEvents;
};

using ProcessStatus = std::int32_t;
constexpr ProcessStatus kProcessError = 0;
constexpr ProcessStatus kProcessContinue = 1;

struct Plugin {
    const PluginDescriptor* desc;
    void* pluginData;
    bool (*init)(const Plugin* plugin);
    void (*destroy)(const Plugin* plugin);
    bool (*activate)(const Plugin* plugin, double sampleRate, std::uint32_t minFrames, std::uint32_t maxFrames);
    void (*deactivate)(const Plugin* plugin);
    bool (*startProcessing)(const Plugin* plugin);
    void (*stopProcessing)(const Plugin* plugin);
    void (*reset)(const Plugin* plugin);
    ProcessStatus (*process)(const Plugin* plugin, const Process* process);
    const void* (*getExtension)(const Plugin* plugin, const char* id);
    void (*onMainThread)(const Plugin* plugin);
};

constexpr const char kPluginFactoryId[] = "clap.plugin-factory";

struct PluginFactory {
    std::uint32_t (*getPluginCount)(const PluginFactory* factory);
    const PluginDescriptor* (*getPluginDescriptor)(const PluginFactory* factory, std::uint32_t index);
    const Plugin* (*createPlugin)(const PluginFactory* factory, const Host* host, const char* pluginId);
};

struct PluginEntry {
    Version clapVersion;
    bool (*init)(const char* pluginPath);
    void (*deinit)();
    const void* (*getFactory)(const char* factoryId);
};

struct InputStream {
    void* ctx;
    // Bytes read, 0 at the end, negative on error.
    std::int64_t (*read)(const InputStream* stream, void* buffer, std::uint64_t size);
};

struct OutputStream {
    void* ctx;
    // Bytes written (possibly fewer than asked), negative on error.
    std::int64_t (*write)(const OutputStream* stream, const void* buffer, std::uint64_t size);
};

// Sizes and offsets for the 64-bit targets, then for 32-bit Windows (where 64-bit members
// are 8-byte aligned).
constexpr bool kWide = sizeof(void*) == 8;
static_assert(sizeof(Version) == 12, "version layout");
static_assert(sizeof(PluginDescriptor) == (kWide ? 88 : 48), "descriptor layout");
static_assert(sizeof(EventHeader) == 16, "event header layout");
static_assert(offsetof(EventParamValue, cookie) == (kWide ? 24 : 20) &&
                  offsetof(EventParamValue, value) == (kWide ? 48 : 40) && sizeof(EventParamValue) == (kWide ? 56 : 48),
              "parameter value event layout");
static_assert(sizeof(AudioBuffer) == (kWide ? 32 : 24), "audio buffer layout");
static_assert(offsetof(Process, transport) == (kWide ? 16 : 12) && sizeof(Process) == (kWide ? 64 : 40),
              "process layout");
static_assert(sizeof(Plugin) == 12 * sizeof(void*), "plug-in layout");
static_assert(sizeof(Host) == (kWide ? 88 : 48), "host layout");
static_assert(sizeof(PluginEntry) == (kWide ? 40 : 24), "entry layout");

}  // namespace clap
