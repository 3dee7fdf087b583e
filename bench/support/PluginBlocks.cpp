#include "PluginBlocks.h"

#include <benchmark/benchmark.h>

namespace benchsupport {

PluginBlocks::PluginBlocks(const std::string& path, const std::vector<Setting>& settings, int warmUpBlocks,
                           float inputScale)
    : host_(path) {
    host_.sampleRate = kSampleRateHz;
    if (!host_.loaded() || !host_.instantiateAndStart()) return;
    AEffect* e = host_.effect();
    for (const auto& s : settings) host_.setParameter(s.index, s.value);
    inputs_.assign(static_cast<std::size_t>(e->numInputs), std::vector<float>(kBlockFrames));
    outputs_.assign(static_cast<std::size_t>(e->numOutputs), std::vector<float>(kBlockFrames));
    std::uint32_t state = 99u;
    for (auto& channel : inputs_)
        for (float& sample : channel) {
            state = state * 1664525u + 1013904223u;
            sample = (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * inputScale;
        }
    for (auto& c : inputs_) inputPtrs_.push_back(c.data());
    for (auto& c : outputs_) outputPtrs_.push_back(c.data());
    for (int i = 0; i < warmUpBlocks; ++i) processBlock();
}

void PluginBlocks::processBlock() {
    AEffect* e = host_.effect();
    e->processReplacing(e, inputPtrs_.data(), outputPtrs_.data(), kBlockFrames);
    benchmark::DoNotOptimize(outputPtrs_.front()[kBlockFrames - 1]);
}

}  // namespace benchsupport
