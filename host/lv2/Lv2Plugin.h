// One LV2 plug-in instance presenting the library's VST 2 plug-in: ports connected by the
// host, control port values handed to the plug-in in its host values at the start of each
// `run`, audio through its record, and its state in the suite's envelope (Lv2State.cpp).
// Control ports carry the CLAP values: the step number of a stepped parameter, the 0..1
// host value of a continuous one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LiveEffect.h"
#include "Lv2Ports.h"
#include "lv2/core/lv2.h"
#include "lv2/urid/urid.h"

class Lv2Plugin {
public:
    // Null when the plug-in cannot be created or the host's features are unusable; the
    // reason is printed to stderr.
    static Lv2Plugin* create(const char* uri, double sampleRate, const LV2_Feature* const* features);

    void connect(std::uint32_t port, void* data);
    void activate();
    void deactivate();
    void run(std::uint32_t frames);

    const EffectInstance& effect() const { return *live_.effect; }
    const std::vector<HostParameter>& params() const { return live_.params; }
    // The URID of the state key and of atom:Chunk through `map` (the host's at
    // instantiation when the call's features give none); false when neither has one.
    bool stateUrids(const LV2_Feature* const* features, LV2_URID& key, LV2_URID& chunkType) const;

    // The block length the plug-in is told (the host's, else a default).
    std::int32_t blockLength() const { return blockLength_; }

private:
    Lv2Plugin() = default;
    bool open(const char* uri, double sampleRate, const LV2_Feature* const* features);
    void readOptions(const LV2_Feature* const* features);
    void applyControls();
    void silenceOutputs(std::uint32_t frames) const;
    bool aliased() const;
    void renderThroughScratch(std::uint32_t frames);

    static constexpr std::int32_t kDefaultBlockLength = 1024;

    LiveEffect live_;
    Lv2PortLayout layout_;
    std::string stateKey_;
    const LV2_URID_Map* map_ = nullptr;
    double sampleRate_ = 0.0;
    std::int32_t blockLength_ = kDefaultBlockLength;
    bool active_ = false;
    std::vector<float*> inputs_;
    std::vector<float*> outputs_;
    std::vector<const float*> controls_;
    std::vector<std::uint32_t> lastSeen_;  // the bits of each control value last applied
    std::vector<unsigned char> seen_;  // whether lastSeen_ holds a value yet
    // Inputs copied aside when a host hands an input buffer that is also an output.
    std::vector<float> scratch_;
    std::vector<float*> scratchInputs_;
    std::vector<float*> chunkOutputs_;
};
