// Loads one of the first-order plug-ins through the test host and runs constant or given
// signals through it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "RandomChannels.h"
#include "TestHost.h"

namespace firstorder {

using Signal = std::vector<std::vector<float>>;

// Frames after which every glide has settled (0.999^40000 is below 1e-17).
constexpr std::int32_t kSettleFrames = 40000;

inline Signal constantSignal(const std::vector<float>& perChannel, std::int32_t frames) {
    Signal s;
    for (float v : perChannel) s.emplace_back(static_cast<std::size_t>(frames), v);
    return s;
}

// A deterministic, non-trivial test signal per channel.
inline Signal wobbleSignal(int channels, std::int32_t frames) {
    return testhost::channelsOf(testhost::PortableSamples(12345u), static_cast<std::size_t>(channels),
                                static_cast<std::size_t>(frames));
}

class LoadedPlugin {
public:
    explicit LoadedPlugin(const std::string& name) : host(testhost::pluginPath(name)) {
        if (host.loaded()) host.instantiateAndStart();
    }
    bool ready() const { return host.effect() != nullptr; }
    // Sets parameters 0, 1, ... to the values, in that order.
    void setParameters(std::initializer_list<float> values) {
        std::int32_t index = 0;
        for (float value : values) host.setParameter(index++, value);
    }

    // Runs a constant input until the glides have settled; answers the last frame.
    std::vector<float> settledOutput(const std::vector<float>& input) {
        auto result = host.runSignal(testhost::ProcessMode::Replacing, constantSignal(input, kSettleFrames),
                                     kSettleFrames, 4096);
        std::vector<float> last;
        for (const auto& channel : result.outputs) last.push_back(channel.empty() ? 0.0f : channel.back());
        return last;
    }

    testhost::TestHost host;
};

// `library` with parameters 0, 1, ... set to `params` settles on the B-format `in` at `out`,
// each channel within `tolerance`: one row of a table of settled cases.
inline void expectSettled(const char* library, std::initializer_list<float> params, const float (&in)[4],
                          const float (&out)[4], double tolerance) {
    LoadedPlugin p(library);
    ASSERT_TRUE(p.ready());
    p.setParameters(params);
    const auto settled = p.settledOutput({in[0], in[1], in[2], in[3]});
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(settled[k], out[k], tolerance) << "channel " << k;
}

}  // namespace firstorder
