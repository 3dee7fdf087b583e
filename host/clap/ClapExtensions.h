// The plug-in extensions the adapter offers: audio ports, parameters, state and latency.
// Written from the format's public documentation; layouts pinned at the end.
#pragma once

#include "ClapCore.h"

namespace clap {

constexpr const char kExtAudioPorts[] = "clap.audio-ports";
constexpr const char kExtParams[] = "clap.params";
constexpr const char kExtState[] = "clap.state";
constexpr const char kExtLatency[] = "clap.latency";

constexpr const char kPortMono[] = "mono";
constexpr std::uint32_t kAudioPortIsMain = 1u << 0;

struct AudioPortInfo {
    Id id;
    char name[kNameSize];
    std::uint32_t flags;
    std::uint32_t channelCount;
    const char* portType;  // null when no standard type describes the channels
    Id inPlacePair;
};

struct PluginAudioPorts {
    std::uint32_t (*count)(const Plugin* plugin, bool isInput);
    bool (*get)(const Plugin* plugin, std::uint32_t index, bool isInput, AudioPortInfo* info);
};

constexpr std::uint32_t kParamIsAutomatable = 1u << 5;

struct ParamInfo {
    Id id;
    std::uint32_t flags;
    void* cookie;
    char name[kNameSize];
    char module[kPathSize];
    double minValue;
    double maxValue;
    double defaultValue;
};

struct PluginParams {
    std::uint32_t (*count)(const Plugin* plugin);
    bool (*getInfo)(const Plugin* plugin, std::uint32_t paramIndex, ParamInfo* info);
    bool (*getValue)(const Plugin* plugin, Id paramId, double* value);
    bool (*valueToText)(const Plugin* plugin, Id paramId, double value, char* text, std::uint32_t capacity);
    bool (*textToValue)(const Plugin* plugin, Id paramId, const char* text, double* value);
    void (*flush)(const Plugin* plugin, const InputEvents* in, const OutputEvents* out);
};

struct PluginState {
    bool (*save)(const Plugin* plugin, const OutputStream* stream);
    bool (*load)(const Plugin* plugin, const InputStream* stream);
};

struct PluginLatency {
    std::uint32_t (*get)(const Plugin* plugin);
};

static_assert(offsetof(AudioPortInfo, flags) == 260 && offsetof(AudioPortInfo, portType) == 268 + 4 * kWide &&
                  sizeof(AudioPortInfo) == (kWide ? 288 : 276),
              "audio port info layout");
static_assert(offsetof(ParamInfo, name) == 8 + sizeof(void*) && offsetof(ParamInfo, minValue) == 1296 &&
                  sizeof(ParamInfo) == 1320,
              "parameter info layout");

}  // namespace clap
