// The golden table (tests/golden/GoldenTable.h) rendered through each deliverable's CLAP
// build and through its VST 2 build in the same process: the samples are identical. The
// VST 2 side selects the program; the CLAP side, which has no programs, receives the
// resulting parameter values as events at the first block, and every later change as
// events at the start of its block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ClapTestHost.h"
#include "GoldenTable.h"

namespace {

using Channels = std::vector<std::vector<float>>;

struct Settings {
    std::vector<float> atStart;                // after the program and the first values
    std::vector<std::vector<float>> perBlock;  // values set before each block (may be empty)
};

std::vector<float> valuesFor(std::uint32_t seed, std::int32_t count) {
    std::vector<float> values;
    for (std::int32_t i = 0; i < count; ++i) values.push_back(golden::parameterValue(seed, i));
    return values;
}

Channels renderVst2(const std::string& name, const golden::GoldenCase& c, std::int32_t block, Settings& settings) {
    testhost::TestHost host(testhost::pluginPath(name));
    EXPECT_TRUE(host.loaded()) << host.error();
    host.recordCalls = false;
    host.sampleRate = golden::kSampleRateHz;
    host.blockSize = block;
    AEffect* effect = host.instantiateAndStart();
    if (!effect) return {};
    host.dispatch(effSetProgram, 0, c.program < 0 ? effect->numPrograms - 1 : c.program);
    if (c.firstSeed != 0)
        for (std::int32_t i = 0; i < effect->numParams; ++i)
            host.setParameter(i, golden::parameterValue(c.firstSeed, i));
    for (std::int32_t i = 0; i < effect->numParams; ++i) settings.atStart.push_back(host.getParameter(i));

    const Channels in = golden::input(effect->numInputs);
    Channels out(std::size_t(effect->numOutputs));
    std::uint32_t blockIndex = 0;
    for (std::int32_t start = 0; start < golden::kFrames; start += block, ++blockIndex) {
        const std::int32_t frames = std::min(block, golden::kFrames - start);
        std::vector<float> changes;
        if (c.automated)
            changes = valuesFor(c.secondSeed + blockIndex, effect->numParams);
        else if (start <= golden::kFrames / 2 && start + frames > golden::kFrames / 2)
            changes = valuesFor(c.secondSeed, effect->numParams);
        for (std::size_t i = 0; i < changes.size(); ++i) host.setParameter(std::int32_t(i), changes[i]);
        settings.perBlock.push_back(changes);
        Channels slice(in.size());
        for (std::size_t ch = 0; ch < in.size(); ++ch)
            slice[ch].assign(in[ch].begin() + start, in[ch].begin() + start + frames);
        const testhost::BlockResult part = host.runBlock(testhost::ProcessMode::Replacing, slice, frames);
        for (std::size_t ch = 0; ch < out.size(); ++ch)
            out[ch].insert(out[ch].end(), part.outputs[ch].begin(), part.outputs[ch].end());
    }
    host.close();
    return out;
}

Channels renderClap(const std::string& name, std::int32_t block, const Settings& settings) {
    claphost::Bundle bundle(claphost::bundlePath(name));
    EXPECT_TRUE(bundle.ok()) << bundle.error();
    if (!bundle.ok()) return {};
    claphost::Instance instance(bundle);
    if (!instance.ok() || !instance.activateAndStart(golden::kSampleRateHz, std::uint32_t(block))) return {};
    const Channels in = golden::input(std::int32_t(instance.channels(true)));
    Channels out(instance.channels(false));
    std::size_t blockIndex = 0;
    for (std::int32_t start = 0; start < golden::kFrames; start += block, ++blockIndex) {
        const std::int32_t frames = std::min(block, golden::kFrames - start);
        claphost::ParameterEvents events;
        if (blockIndex == 0)
            for (std::size_t i = 0; i < settings.atStart.size(); ++i) events.add(clap::Id(i), settings.atStart[i]);
        const std::vector<float>& changes = settings.perBlock[blockIndex];
        for (std::size_t i = 0; i < changes.size(); ++i) events.add(clap::Id(i), changes[i], std::uint32_t(frames / 2));
        Channels slice(in.size());
        for (std::size_t ch = 0; ch < in.size(); ++ch)
            slice[ch].assign(in[ch].begin() + start, in[ch].begin() + start + frames);
        const claphost::Block part = instance.process(slice, std::uint32_t(frames), events);
        EXPECT_EQ(part.status, clap::kProcessContinue);
        for (std::size_t ch = 0; ch < out.size(); ++ch)
            out[ch].insert(out[ch].end(), part.outputs[ch].begin(), part.outputs[ch].end());
    }
    return out;
}

bool bitIdentical(const Channels& a, const Channels& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t ch = 0; ch < a.size(); ++ch)
        if (a[ch].size() != b[ch].size() || std::memcmp(a[ch].data(), b[ch].data(), a[ch].size() * sizeof(float)) != 0)
            return false;
    return true;
}

class ClapGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(ClapGolden, RendersEqualTheVst2RendersBitForBit) {
    for (const golden::GoldenCase& c : golden::cases()) {
        for (std::int32_t block : golden::kBlockSizes) {
            SCOPED_TRACE(golden::fileName(GetParam(), c, block));
            Settings settings;
            const Channels vst2 = renderVst2(GetParam(), c, block, settings);
            ASSERT_FALSE(vst2.empty());
            const Channels clap = renderClap(GetParam(), block, settings);
            ASSERT_EQ(clap.size(), vst2.size());
            EXPECT_TRUE(bitIdentical(clap, vst2));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GoldenTable, ClapGolden, ::testing::ValuesIn(golden::deliverables()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
