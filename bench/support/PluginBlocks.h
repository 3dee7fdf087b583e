// A loaded VST 2 library, started at 48 kHz, with its own block buffers of a noise-like signal
// (scaled by `inputScale`), run block after block through processReplacing: what the per-frame
// benchmarks time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TestHost.h"

namespace benchsupport {

constexpr std::int32_t kBlockFrames = 512;
constexpr float kSampleRateHz = 48000.0f;

struct Setting {
    std::int32_t index;
    float value;
};

class PluginBlocks {
public:
    // Applies the settings, then runs `warmUpBlocks` blocks (enough for glides to settle).
    PluginBlocks(const std::string& path, const std::vector<Setting>& settings, int warmUpBlocks,
                 float inputScale = 1.0f);

    bool ready() const { return host_.effect() != nullptr; }
    void setParameter(std::int32_t index, float value) { host_.setParameter(index, value); }
    std::string display(std::int32_t index) { return host_.parameterDisplay(index); }
    std::int32_t outputCount() const { return static_cast<std::int32_t>(outputs_.size()); }

    void processBlock();

private:
    testhost::TestHost host_;
    std::vector<std::vector<float>> inputs_, outputs_;
    std::vector<float*> inputPtrs_, outputPtrs_;
};

}  // namespace benchsupport
