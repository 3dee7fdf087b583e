// Hosts set the sample rate either with effSetSampleRate and effSetBlockSize or with the
// one call effSetBlockSizeAndSampleRate. Every deliverable, loaded as a host loads it, must
// render the same signal whichever way the rate arrived; one whose output depends on the
// rate (RATE_DEPENDENT in its declaration: the filter's cut-off, the binaural filters) must
// also render differently at another rate, or the comparison would hold for a plug-in that
// ignores the rate altogether.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeliverableTable.h"
#include "GoldenTable.h"
#include "TestHost.h"

namespace {

constexpr float kDefaultRateHz = 44100.0f;
constexpr float kHostRateHz = 96000.0f;
constexpr std::int32_t kBlock = 256;
constexpr std::int32_t kFrames = 4096;

enum class RatePath { SeparateCalls, CombinedCall };

std::vector<std::vector<float>> render(const std::string& deliverable, RatePath path, float rateHz) {
    testhost::TestHost host(testhost::pluginPath(deliverable));
    EXPECT_TRUE(host.loaded()) << host.error();
    if (!host.loaded() || !host.instantiate()) return {};
    host.recordCalls = false;
    host.dispatch(effOpen);
    if (path == RatePath::SeparateCalls) {
        host.dispatch(effSetSampleRate, 0, 0, nullptr, rateHz);
        host.dispatch(effSetBlockSize, 0, kBlock);
    } else {
        EXPECT_EQ(host.dispatch(effSetBlockSizeAndSampleRate, 0, kBlock, nullptr, rateHz), 1);
    }
    host.dispatch(effMainsChanged, 0, 1);
    // Parameters away from the defaults, so that a cut-off lies inside the noise band.
    for (std::int32_t i = 0; i < host.effect()->numParams; ++i) host.setParameter(i, golden::parameterValue(37, i));
    auto in = golden::input(host.effect()->numInputs);
    for (auto& channel : in) channel.resize(kFrames);
    const auto out = host.runSignal(testhost::ProcessMode::Replacing, in, kFrames, kBlock).outputs;
    host.close();
    return out;
}

class SampleRatePath : public ::testing::TestWithParam<testhost::Deliverable> {};

TEST_P(SampleRatePath, TheCombinedCallReachesTheSignalPathLikeTheSeparateCalls) {
    const testhost::Deliverable& c = GetParam();
    const auto separate = render(c.name, RatePath::SeparateCalls, kHostRateHz);
    const auto combined = render(c.name, RatePath::CombinedCall, kHostRateHz);
    ASSERT_FALSE(separate.empty());
    EXPECT_EQ(combined, separate);
    if (c.rateDependent) {
        EXPECT_NE(render(c.name, RatePath::CombinedCall, kDefaultRateHz), combined);
    }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, SampleRatePath, ::testing::ValuesIn(testhost::kDeliverables),
                         [](const ::testing::TestParamInfo<testhost::Deliverable>& info) { return info.param.name; });

}  // namespace
