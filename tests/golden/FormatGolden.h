// What the golden comparisons of the other plug-in formats (CLAP, VST 3) share: the golden
// table rendered through a deliverable's VST 2 build, with the parameter values each block
// set, so that the other format's build can be given the same values and its render
// compared with the VST 2 render bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "GoldenTable.h"
#include "TestHost.h"

namespace golden {

using Channels = std::vector<std::vector<float>>;

// The frames [start, start + frames) of every channel.
inline Channels sliceOf(const Channels& in, std::int32_t start, std::int32_t frames) {
    Channels slice(in.size());
    for (std::size_t ch = 0; ch < in.size(); ++ch)
        slice[ch].assign(in[ch].begin() + start, in[ch].begin() + start + frames);
    return slice;
}

struct Settings {
    std::vector<float> atStart;                // after the program and the first values
    std::vector<std::vector<float>> perBlock;  // values set before each block (may be empty)
};

inline std::vector<float> valuesFor(std::uint32_t seed, std::int32_t count) {
    std::vector<float> values;
    for (std::int32_t i = 0; i < count; ++i) values.push_back(parameterValue(seed, i));
    return values;
}

inline Channels renderVst2(const std::string& name, const GoldenCase& c, std::int32_t block, Settings& settings) {
    testhost::TestHost host(testhost::pluginPath(name));
    EXPECT_TRUE(host.loaded()) << host.error();
    host.recordCalls = false;
    host.sampleRate = kSampleRateHz;
    host.blockSize = block;
    AEffect* effect = host.instantiateAndStart();
    if (!effect) return {};
    host.dispatch(effSetProgram, 0, c.program < 0 ? effect->numPrograms - 1 : c.program);
    if (c.firstSeed != 0)
        for (std::int32_t i = 0; i < effect->numParams; ++i)
            host.setParameter(i, parameterValue(c.firstSeed, i));
    for (std::int32_t i = 0; i < effect->numParams; ++i) settings.atStart.push_back(host.getParameter(i));

    const Channels in = input(effect->numInputs);
    Channels out(std::size_t(effect->numOutputs));
    std::uint32_t blockIndex = 0;
    for (std::int32_t start = 0; start < kFrames; start += block, ++blockIndex) {
        const std::int32_t frames = std::min(block, kFrames - start);
        std::vector<float> changes;
        if (c.automated)
            changes = valuesFor(c.secondSeed + blockIndex, effect->numParams);
        else if (start <= kFrames / 2 && start + frames > kFrames / 2)
            changes = valuesFor(c.secondSeed, effect->numParams);
        for (std::size_t i = 0; i < changes.size(); ++i) host.setParameter(std::int32_t(i), changes[i]);
        settings.perBlock.push_back(changes);
        const testhost::BlockResult part = host.runBlock(testhost::ProcessMode::Replacing, sliceOf(in, start, frames), frames);
        for (std::size_t ch = 0; ch < out.size(); ++ch)
            out[ch].insert(out[ch].end(), part.outputs[ch].begin(), part.outputs[ch].end());
    }
    host.close();
    return out;
}

// The table's input through another format's build, block by block: `renderBlock(blockIndex,
// inputs, frames)` runs one block (applying the settings of that block) and returns its
// outputs, which are joined into the render.
template <typename RenderBlock>
Channels renderInBlocks(const Channels& in, std::size_t outputs, std::int32_t block, RenderBlock renderBlock) {
    Channels out(outputs);
    std::size_t blockIndex = 0;
    for (std::int32_t start = 0; start < kFrames; start += block, ++blockIndex) {
        const std::int32_t frames = std::min(block, kFrames - start);
        const Channels part = renderBlock(blockIndex, sliceOf(in, start, frames), frames);
        if (part.size() != outputs) return {};
        for (std::size_t ch = 0; ch < out.size(); ++ch) out[ch].insert(out[ch].end(), part[ch].begin(), part[ch].end());
    }
    return out;
}

inline bool bitIdentical(const Channels& a, const Channels& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t ch = 0; ch < a.size(); ++ch)
        if (a[ch].size() != b[ch].size() || std::memcmp(a[ch].data(), b[ch].data(), a[ch].size() * sizeof(float)) != 0)
            return false;
    return true;
}

// The whole table through the deliverable's VST 2 build and, given the same values, through
// `renderOther(name, block, settings)`: every render is the same to the bit.
template <typename Render>
void expectRendersEqualVst2(const std::string& name, Render renderOther) {
    for (const GoldenCase& c : cases()) {
        for (std::int32_t block : kBlockSizes) {
            SCOPED_TRACE(fileName(name, c, block));
            Settings settings;
            const Channels vst2 = renderVst2(name, c, block, settings);
            ASSERT_FALSE(vst2.empty());
            const Channels other = renderOther(name, block, settings);
            ASSERT_EQ(other.size(), vst2.size());
            EXPECT_TRUE(bitIdentical(other, vst2));
        }
    }
}

}  // namespace golden
