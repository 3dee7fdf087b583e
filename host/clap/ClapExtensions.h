// The plug-in extensions the adapter offers: audio ports and their Ambisonic conventions,
// parameters, state and latency; and the host's thread check.
// Written from the format's public documentation; layouts pinned at the end.
#pragma once

#include "ClapCore.h"

namespace clap {

constexpr const char kExtAudioPorts[] = "clap.audio-ports";
constexpr const char kExtParams[] = "clap.params";
constexpr const char kExtState[] = "clap.state";
constexpr const char kExtLatency[] = "clap.latency";
constexpr const char kExtAmbisonic[] = "clap.ambisonic/3";
// The draft's id, which hosts written before the extension was final still ask for.
constexpr const char kExtAmbisonicDraft[] = "clap.ambisonic.draft/3";
constexpr const char kExtThreadCheck[] = "clap.thread-check";

constexpr const char kPortMono[] = "mono";
constexpr const char kPortAmbisonic[] = "ambisonic";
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

constexpr std::uint32_t kParamIsStepped = 1u << 0;
constexpr std::uint32_t kParamIsAutomatable = 1u << 5;
constexpr std::uint32_t kParamIsEnum = 1u << 16;  // stepped, with a text for every value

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

constexpr std::uint32_t kAmbisonicOrderingFuMa = 0;
constexpr std::uint32_t kAmbisonicOrderingAcn = 1;
constexpr std::uint32_t kAmbisonicNormalizationMaxN = 0;
constexpr std::uint32_t kAmbisonicNormalizationSn3d = 1;

struct AmbisonicConfig {
    std::uint32_t ordering;
    std::uint32_t normalization;
};

struct PluginAmbisonic {
    bool (*isConfigSupported)(const Plugin* plugin, const AmbisonicConfig* config);
    bool (*getConfig)(const Plugin* plugin, bool isInput, std::uint32_t portIndex, AmbisonicConfig* config);
};

struct HostThreadCheck {
    bool (*isMainThread)(const Host* host);
    bool (*isAudioThread)(const Host* host);
};

static_assert(offsetof(AudioPortInfo, flags) == 260 && offsetof(AudioPortInfo, portType) == 268 + 4 * kWide &&
                  sizeof(AudioPortInfo) == (kWide ? 288 : 276),
              "audio port info layout");
static_assert(offsetof(ParamInfo, name) == 8 + sizeof(void*) && offsetof(ParamInfo, minValue) == 1296 &&
                  sizeof(ParamInfo) == 1320,
              "parameter info layout");
static_assert(sizeof(AmbisonicConfig) == 8 && sizeof(PluginAmbisonic) == 2 * sizeof(void*), "ambisonic layout");

}  // namespace clap
