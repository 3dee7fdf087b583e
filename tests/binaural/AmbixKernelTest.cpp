// The AmbiX renderer's kernel in-process: the head's turn is the opposite turn of the
// sources at every order, and the output's bits depend neither on how the host cuts the
// stream into blocks nor on the vector width the processor runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "AmbixBinaural.h"
#include "RandomChannels.h"
#include "SphericalHarmonics.h"
#include "WideFrames.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Stereo {
    std::vector<float> left, right;
};

// Runs `in` (64 channels) through the kernel in blocks of the given sizes, cycling them.
Stereo run(binaural::AmbixBinaural& kernel, const std::vector<std::vector<float>>& in, const std::vector<int>& blocks) {
    const std::size_t frames = in[0].size();
    Stereo out{std::vector<float>(frames), std::vector<float>(frames)};
    const float* inputs[64];
    std::size_t done = 0;
    for (std::size_t b = 0; done < frames; ++b) {
        const std::size_t n = std::min<std::size_t>(std::size_t(blocks[b % blocks.size()]), frames - done);
        for (int c = 0; c < 64; ++c) inputs[c] = in[std::size_t(c)].data() + done;
        kernel.process(inputs, out.left.data() + done, out.right.data() + done, std::int32_t(n));
        done += n;
    }
    return out;
}

// A plane wave from (azimuth, elevation) in degrees: a short noise burst, encoded.
std::vector<std::vector<float>> planeWave(double azimuth, double elevation, std::size_t frames) {
    const double a = azimuth * kPi / 180.0, e = elevation * kPi / 180.0;
    double gains[hoa::kMaxChannels];
    hoa::evaluate(std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e), hoa::kMaxOrder,
                  hoa::Normalisation::Sn3d, gains);
    const auto burst = testhost::randomChannels(11, 1, 64)[0];
    std::vector<std::vector<float>> in(64, std::vector<float>(frames, 0.0f));
    for (int c = 0; c < 64; ++c)
        for (std::size_t n = 0; n < burst.size(); ++n) in[std::size_t(c)][n] = float(gains[c] * burst[n]);
    return in;
}

// A head turned by (yaw, pitch, roll) hears a source as the still head hears it at the
// equivalent direction: a yaw of θ moves azimuth a to a − θ, a positive pitch moves a
// source ahead downwards, a positive roll one on the left downwards.
TEST(AmbixKernel, HeadTurnIsTheOppositeTurnOfTheSourceAtEveryOrder) {
    struct Case {
        double yaw, pitch, roll, azimuth, elevation, turnedAzimuth, turnedElevation;
    };
    const Case cases[] = {
        {45, 0, 0, 30, 0, -15, 0},  {120, 0, 0, -60, 20, -180, 20}, {-90, 0, 0, 0, -10, 90, -10},
        {200, 0, 0, 170, 30, -30, 30}, {0, 30, 0, 0, 0, 0, -30},      {0, 0, 40, 90, 0, 90, -40},
    };
    for (int order = 1; order <= 7; ++order)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "order " << order << ", yaw " << c.yaw << ", pitch " << c.pitch
                                            << ", roll " << c.roll << ", source at " << c.azimuth);
            // The kernels are large (their filters and history): on the heap.
            const auto turned = std::make_unique<binaural::AmbixBinaural>();
            const auto still = std::make_unique<binaural::AmbixBinaural>();
            turned->setup(48000.0, order);
            turned->setHeadTurn(c.yaw, c.pitch, c.roll);
            turned->reset();  // on the turn from the start
            still->setup(48000.0, order);
            const Stereo a = run(*turned, planeWave(c.azimuth, c.elevation, 400), {512});
            const Stereo b = run(*still, planeWave(c.turnedAzimuth, c.turnedElevation, 400), {512});
            double peak = 0.0, worst = 0.0;
            for (std::size_t n = 0; n < a.left.size(); ++n) {
                peak = std::max({peak, double(std::fabs(b.left[n])), double(std::fabs(b.right[n]))});
                worst = std::max({worst, double(std::fabs(a.left[n] - b.left[n])), double(std::fabs(a.right[n] - b.right[n]))});
            }
            ASSERT_GT(peak, 0.01);
            EXPECT_LT(worst, 1e-4 * peak);
        }
}

// Random 64-channel input at orders and rates that use both filter lengths and both filter
// families. With the head held turned, the same bits for blocks of every size; with it
// turning part-way (a glide, which steps with the blocks), the same bits for every vector
// width this processor runs.
TEST(AmbixKernel, BitsDependNeitherOnBlocksNorOnVectorWidth) {
    const auto in = testhost::randomChannels(5, 64, 1500);
    const std::vector<int> plain = {512}, ragged = {37, 1, 128, 200, 96, 33, 511};
    const auto render = [&](int order, double rate, const std::vector<int>& blocks, bool turning) {
        const auto owned = std::make_unique<binaural::AmbixBinaural>();
        binaural::AmbixBinaural& kernel = *owned;
        kernel.setup(rate, order);
        kernel.setHeadTurn(-35.0, 10.0, 5.0);
        kernel.reset();
        std::vector<std::vector<float>> first(64), second(64);
        for (int c = 0; c < 64; ++c) {
            first[std::size_t(c)].assign(in[std::size_t(c)].begin(), in[std::size_t(c)].begin() + 640);
            second[std::size_t(c)].assign(in[std::size_t(c)].begin() + 640, in[std::size_t(c)].end());
        }
        Stereo a = run(kernel, first, blocks);
        if (turning) kernel.setHeadTurn(70.0, -20.0, 10.0);
        const Stereo b = run(kernel, second, blocks);
        a.left.insert(a.left.end(), b.left.begin(), b.left.end());
        a.right.insert(a.right.end(), b.right.begin(), b.right.end());
        return a;
    };
    const auto same = [](const Stereo& a, const Stereo& b) {
        return a.left.size() == b.left.size() &&
               std::memcmp(a.left.data(), b.left.data(), sizeof(float) * a.left.size()) == 0 &&
               std::memcmp(a.right.data(), b.right.data(), sizeof(float) * a.right.size()) == 0;
    };
    for (int order : {1, 2, 3, 7})
        for (double rate : {48000.0, 96000.0}) {
            SCOPED_TRACE(testing::Message() << "order " << order << ", " << rate << " Hz");
            EXPECT_TRUE(same(render(order, rate, ragged, false), render(order, rate, plain, false))) << "ragged blocks";
            Stereo pairs;
            {
                const bformat::ScopedFrameWidthLimit limit(bformat::FrameWidth::Two);
                pairs = render(order, rate, ragged, true);
            }
            for (int width = 1; width <= static_cast<int>(bformat::kProcessorFrameWidth); ++width) {
                const bformat::ScopedFrameWidthLimit limit(static_cast<bformat::FrameWidth>(width));
                EXPECT_TRUE(same(render(order, rate, ragged, true), pairs)) << "width " << width;
            }
        }
}

}  // namespace
