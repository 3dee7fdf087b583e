// The golden table (tests/golden/GoldenTable.h) rendered through each deliverable's VST 3
// build and through its VST 2 build in the same process: the samples are identical. The
// VST 2 side selects the program; the VST 3 side receives the resulting parameter values
// as changes with the first block, and every later change in the middle of its block
// (applied, like every change, at the block's start). A VST 2 value is the VST 3 plain
// value, sent normalised as a host sends it.
#include <gtest/gtest.h>

#include "FormatGolden.h"
#include "Vst3TestHost.h"

namespace {

using golden::Channels;
using golden::Settings;

Channels renderVst3(const std::string& name, std::int32_t block, const Settings& settings) {
    vst3host::Module module(vst3host::binaryPath(name));
    EXPECT_TRUE(module.ok()) << module.error();
    vst3host::Instance instance(module);
    if (!instance.ok() || !instance.activateAndStart(golden::kSampleRateHz, block)) return {};
    const Channels in = golden::input(instance.channels(vst3::kInput));
    return golden::renderInBlocks(
        in, std::size_t(instance.channels(vst3::kOutput)), block,
        [&](std::size_t blockIndex, const Channels& slice, std::int32_t frames) {
            vst3host::ParameterChanges changes;
            auto normalized = [&](std::size_t i, float plain) {
                return instance.controller().plainParamToNormalized(vst3::ParamID(i), plain);
            };
            if (blockIndex == 0)
                for (std::size_t i = 0; i < settings.atStart.size(); ++i)
                    changes.add(vst3::ParamID(i), normalized(i, settings.atStart[i]));
            const std::vector<float>& later = settings.perBlock[blockIndex];
            for (std::size_t i = 0; i < later.size(); ++i) changes.add(vst3::ParamID(i), normalized(i, later[i]), frames / 2);
            const vst3host::Block part = instance.process(slice, frames, &changes);
            EXPECT_EQ(part.result, vst3::kResultOk);
            return part.outputs;
        });
}

class Vst3Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Vst3Golden, RendersEqualTheVst2RendersBitForBit) {
    golden::expectRendersEqualVst2(GetParam(), renderVst3);
}

INSTANTIATE_TEST_SUITE_P(GoldenTable, Vst3Golden, ::testing::ValuesIn(golden::deliverables()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
