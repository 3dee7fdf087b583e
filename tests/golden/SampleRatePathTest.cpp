// Hosts set the sample rate either with effSetSampleRate and effSetBlockSize or with the
// one call effSetBlockSizeAndSampleRate. Every deliverable, loaded as a host loads it, must
// render the same signal whichever way the rate arrived; the filter, whose cut-off depends
// on the rate, must also render differently at another rate, or the comparison would hold
// for a plug-in that ignores the rate altogether.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GoldenTable.h"
#include "TestHost.h"

namespace {

constexpr float kDefaultRateHz = 44100.0f;
constexpr float kHostRateHz = 96000.0f;
constexpr std::int32_t kBlock = 256;
constexpr std::int32_t kFrames = 4096;

enum class RatePath { SeparateCalls, CombinedCall };

struct RateCase {
    const char* deliverable;
    bool outputDependsOnRate;  // the filter: cut-off in Hz
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.deliverable; }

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

class SampleRatePath : public ::testing::TestWithParam<RateCase> {};

TEST_P(SampleRatePath, TheCombinedCallReachesTheSignalPathLikeTheSeparateCalls) {
    const RateCase& c = GetParam();
    const auto separate = render(c.deliverable, RatePath::SeparateCalls, kHostRateHz);
    const auto combined = render(c.deliverable, RatePath::CombinedCall, kHostRateHz);
    ASSERT_FALSE(separate.empty());
    EXPECT_EQ(combined, separate);
    if (c.outputDependsOnRate) {
        EXPECT_NE(render(c.deliverable, RatePath::CombinedCall, kDefaultRateHz), combined);
    }
}

const RateCase kCases[] = {
    {"orva_panner_master", false}, {"orva_panner_master_ui", false}, {"orva_panner_effect", false},
    {"orva_panner_effect_ui", false}, {"orva_field", false},        {"orva_field_ui", false},
    {"orva_zoom", false},          {"orva_zoom_ui", false},          {"orva_decoder_ui", false},
    {"halvane", false},            {"qel_filter", true},             {"orva_convert", false},
    {"orva_binaural", true},
};

INSTANTIATE_TEST_SUITE_P(Deliverables, SampleRatePath, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RateCase>& info) { return info.param.deliverable; });

}  // namespace
