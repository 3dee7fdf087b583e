// The golden table (tests/golden/GoldenTable.h) rendered through each deliverable's CLAP
// build and through its VST 2 build in the same process: the samples are identical. The
// VST 2 side selects the program; the CLAP side, which has no programs, receives the
// resulting parameter values as events at the first block, and every later change as
// events at the start of its block. A stepped parameter's CLAP value is its step number:
// the VST 2 value times the steps per host unit that the plug-in's table declares.
#include <gtest/gtest.h>

#include "ClapTestHost.h"
#include "FormatGolden.h"
#include "FormatTestSupport.h"
#include "DescribedSteps.h"

namespace {

using golden::Channels;
using golden::Settings;

std::vector<double> stepsPerHostUnit(const std::string& name) {
    std::vector<double> factors;
    const auto vst = testhost::startedVst2(name);
    for (std::int32_t i = 0; vst && i < vst->effect()->numParams; ++i) factors.push_back(testhost::clapStepsPerHostUnit(*vst, i));
    return factors;
}

Channels renderClap(const std::string& name, std::int32_t block, const Settings& settings) {
    claphost::Bundle bundle(claphost::bundlePath(name));
    EXPECT_TRUE(bundle.ok()) << bundle.error();
    if (!bundle.ok()) return {};
    claphost::Instance instance(bundle);
    if (!instance.ok() || !instance.activateAndStart(golden::kSampleRateHz, std::uint32_t(block))) return {};
    const std::vector<double> factors = stepsPerHostUnit(name);
    auto clapValue = [&](std::size_t i, float value) {
        return i < factors.size() && factors[i] != 1.0 ? value * factors[i] : double(value);
    };
    const Channels in = golden::input(std::int32_t(instance.channels(true)));
    return golden::renderInBlocks(in, instance.channels(false), block,
                                  [&](std::size_t blockIndex, const Channels& slice, std::int32_t frames) {
                                      claphost::ParameterEvents events;
                                      if (blockIndex == 0)
                                          for (std::size_t i = 0; i < settings.atStart.size(); ++i)
                                              events.add(clap::Id(i), clapValue(i, settings.atStart[i]));
                                      const std::vector<float>& changes = settings.perBlock[blockIndex];
                                      for (std::size_t i = 0; i < changes.size(); ++i)
                                          events.add(clap::Id(i), clapValue(i, changes[i]), std::uint32_t(frames / 2));
                                      const claphost::Block part = instance.process(slice, std::uint32_t(frames), events);
                                      EXPECT_EQ(part.status, clap::kProcessContinue);
                                      return part.outputs;
                                  });
}

class ClapGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(ClapGolden, RendersEqualTheVst2RendersBitForBit) {
    golden::expectRendersEqualVst2(GetParam(), renderClap);
}

INSTANTIATE_TEST_SUITE_P(GoldenTable, ClapGolden, ::testing::ValuesIn(golden::deliverables()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
