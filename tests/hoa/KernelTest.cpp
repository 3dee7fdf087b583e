// The encoder's and rotator's sample loops without a host: settled output against double
// references, the glide against its closed form, every frame width with the same bits, and
// non-finite samples counted as silence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "HoaEncoder.h"
#include "HoaReference.h"
#include "HoaRotator.h"
#include "WideFrames.h"

namespace {

using hoareference::kDegree;
using Channels = std::vector<std::vector<float>>;

Channels noise(int channels, std::int32_t frames, std::uint32_t seed) {
    Channels out(std::size_t(channels), std::vector<float>(static_cast<std::size_t>(frames)));
    for (auto& channel : out)
        for (float& s : channel) {
            seed = seed * 1664525u + 1013904223u;
            s = float(seed >> 8) / float(1u << 23) - 1.0f;
        }
    return out;
}

template <typename Kernel>
Channels runKernel(Kernel& kernel, const Channels& in, int outputs, std::int32_t block) {
    const std::int32_t frames = std::int32_t(in[0].size());
    Channels out(std::size_t(outputs), std::vector<float>(std::size_t(frames), 7.0f));
    for (std::int32_t start = 0; start < frames; start += block) {
        const std::int32_t n = std::min(block, frames - start);
        std::vector<const float*> ip;
        std::vector<float*> op;
        for (const auto& c : in) ip.push_back(c.data() + start);
        for (auto& c : out) op.push_back(c.data() + start);
        kernel.processReplacing(ip.data(), op.data(), n);
    }
    return out;
}

struct WidthLimit {
    explicit WidthLimit(bformat::FrameWidth w) { bformat::limitFrameWidth(w); }
    ~WidthLimit() { bformat::limitFrameWidth(bformat::FrameWidth::Eight); }
};

TEST(RotatorKernel, SettledOutputIsTheBlocksTimesTheInput) {
    hoa::HoaRotator rotator;
    const double yaw = 40 * kDegree, pitch = -25 * kDegree, roll = 110 * kDegree;
    rotator.setTargets(yaw, pitch, roll, hoa::Sequence::RollPitchYaw, 7);
    const Channels in = noise(64, 300, 5);
    const Channels out = runKernel(rotator, in, 64, 300);
    EXPECT_TRUE(rotator.lastBlockSettled());
    hoa::Matrix3 m;
    hoa::rotationMatrix(yaw, pitch, roll, hoa::Sequence::RollPitchYaw, m);
    std::vector<double> b(hoa::kRotationValues);
    hoa::shRotationBlocks(m, 7, b.data());
    for (int l = 0; l <= 7; ++l) {
        const int w = 2 * l + 1;
        for (int i = 0; i < w; ++i)
            for (std::size_t n = 0; n < 300; n += 7) {
                double expected = 0.0;
                for (int j = 0; j < w; ++j) expected += b[std::size_t(hoa::blockOffset(l) + i * w + j)] * in[std::size_t(l * l + j)][n];
                ASSERT_NEAR(out[std::size_t(l * l + i)][n], expected, 2e-6) << l << "," << i;
            }
    }
}

// After a step of the angles every weight follows target + 0.999^n (start − target).
TEST(RotatorKernel, GlidesOnTheOnePoleCurveAndSettles) {
    hoa::HoaRotator rotator;
    rotator.setTargets(0, 0, 0, hoa::Sequence::YawPitchRoll, 3);
    const Channels ones(64, std::vector<float>(64, 1.0f));
    runKernel(rotator, ones, 64, 64);
    const double yaw = 90 * kDegree;
    rotator.setTargets(yaw, 0, 0, hoa::Sequence::YawPitchRoll, 3);
    const Channels step(64, std::vector<float>(6000, 1.0f));
    const Channels out = runKernel(rotator, step, 64, 512);
    EXPECT_FALSE(rotator.lastBlockSettled());
    hoa::Matrix3 identity, turned;
    hoa::rotationMatrix(0, 0, 0, hoa::Sequence::YawPitchRoll, identity);
    hoa::rotationMatrix(yaw, 0, 0, hoa::Sequence::YawPitchRoll, turned);
    std::vector<double> from(hoa::kRotationValues), to(hoa::kRotationValues);
    hoa::shRotationBlocks(identity, 3, from.data());
    hoa::shRotationBlocks(turned, 3, to.data());
    for (int l = 0; l <= 3; ++l) {
        const int w = 2 * l + 1;
        for (int i = 0; i < w; ++i) {
            double start = 0.0, target = 0.0;
            for (int j = 0; j < w; ++j) {
                start += from[std::size_t(hoa::blockOffset(l) + i * w + j)];
                target += to[std::size_t(hoa::blockOffset(l) + i * w + j)];
            }
            for (std::size_t n = 0; n < 6000; n += 61)
                ASSERT_NEAR(out[std::size_t(l * l + i)][n], target + std::pow(0.999, double(n)) * (start - target), 1e-5)
                    << l << "," << i << " frame " << n;
        }
    }
    for (int c = 16; c < 64; ++c) EXPECT_EQ(out[std::size_t(c)][100], 0.0f) << c;
    runKernel(rotator, Channels(64, std::vector<float>(20000, 1.0f)), 64, 512);
    EXPECT_TRUE(rotator.lastBlockSettled());
}

// Lowering the order after settled blocks: the channels above the new order fade out on the
// one-pole curve (0.999 a frame) from where they were, then go silent for good.
TEST(Kernels, ChannelsAboveALoweredOrderFadeOutThenFallSilent) {
    const Channels ones(64, std::vector<float>(1024, 1.0f));
    const Channels fade(64, std::vector<float>(3000, 1.0f));
    const Channels rest(64, std::vector<float>(30000, 1.0f));
    hoa::HoaRotator rotator;
    hoa::HoaEncoder encoder;
    hoa::EncoderSettings s;
    s.order = 5;
    s.azimuthRad = 0.7;
    s.elevationRad = 0.3;
    auto lower = [&](int order) {
        rotator.setTargets(0.5, 0.2, 0.1, hoa::Sequence::YawPitchRoll, order);
        s.order = order;
        encoder.setTargets(s);
    };
    lower(5);
    const Channels rotatedBefore = runKernel(rotator, ones, 64, 512);
    const Channels encodedBefore = runKernel(encoder, Channels(ones.begin(), ones.begin() + 2), 64, 512);
    ASSERT_TRUE(rotator.lastBlockSettled() && encoder.lastBlockSettled());
    lower(2);
    const Channels rotated = runKernel(rotator, fade, 64, 512);
    const Channels encoded = runKernel(encoder, Channels(fade.begin(), fade.begin() + 2), 64, 512);
    struct Case {
        const char* name;
        const Channels& before;
        const Channels& after;
    };
    for (const Case& c : {Case{"rotator", rotatedBefore, rotated}, Case{"encoder", encodedBefore, encoded}})
        for (std::size_t k = 9; k < 36; ++k)
            for (std::size_t n = 0; n < 3000; n += 97)
                ASSERT_NEAR(c.after[k][n], std::pow(0.999, double(n)) * c.before[k][1023], 1e-5)
                    << c.name << " channel " << k << " frame " << n;
    EXPECT_EQ(rotator.lastActiveOrder(), 5);
    const Channels rotatedLater = runKernel(rotator, rest, 64, 512);
    const Channels encodedLater = runKernel(encoder, Channels(rest.begin(), rest.begin() + 2), 64, 512);
    EXPECT_EQ(rotator.lastActiveOrder(), 2);
    for (std::size_t k = 9; k < 64; ++k) {
        EXPECT_EQ(rotatedLater[k].back(), 0.0f) << k;
        EXPECT_EQ(encodedLater[k].back(), 0.0f) << k;
    }
}

// Moving and settled blocks, odd block sizes, order changes: the same bits at every width.
TEST(Kernels, EveryFrameWidthGivesTheSameBits) {
    const Channels in = noise(64, 3000, 11);
    auto render = [&](bformat::FrameWidth width) {
        WidthLimit limit(width);
        hoa::HoaRotator rotator;
        hoa::HoaEncoder encoder;
        Channels rotated, encoded;
        for (int part = 0; part < 3; ++part) {
            rotator.setTargets(0.3 * part, -0.2, 1.1 * part, hoa::Sequence::YawPitchRoll, 7 - 2 * part);
            hoa::EncoderSettings s;
            s.order = 2 + 2 * part;
            s.azimuthRad = 0.4 * part;
            s.widthRad = 1.0;
            s.gain = 0.5 + part;
            encoder.setTargets(s);
            const Channels r = runKernel(rotator, in, 64, 37 + 200 * part);
            const Channels e = runKernel(encoder, Channels(in.begin(), in.begin() + 2), 64, 37 + 200 * part);
            rotated.insert(rotated.end(), r.begin(), r.end());
            encoded.insert(encoded.end(), e.begin(), e.end());
        }
        rotated.insert(rotated.end(), encoded.begin(), encoded.end());
        return rotated;
    };
    const Channels two = render(bformat::FrameWidth::Two);
    EXPECT_EQ(two, render(bformat::FrameWidth::Four));
    EXPECT_EQ(two, render(bformat::FrameWidth::Eight));
}

TEST(Kernels, NonFiniteSamplesCountAsSilence) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Channels in = noise(64, 200, 3);
    Channels cleaned = in;
    for (std::size_t c = 0; c < 64; ++c)
        for (std::size_t n = c % 5; n < 200; n += 13) {
            in[c][n] = (n % 3 == 0) ? nan : (n % 3 == 1 ? inf : -inf);
            cleaned[c][n] = 0.0f;
        }
    hoa::HoaRotator a, b;
    a.setTargets(0.5, 0.6, 0.7, hoa::Sequence::YawPitchRoll, 7);
    b.setTargets(0.5, 0.6, 0.7, hoa::Sequence::YawPitchRoll, 7);
    EXPECT_EQ(runKernel(a, in, 64, 200), runKernel(b, cleaned, 64, 200));
    hoa::HoaEncoder e, f;
    e.setTargets({});
    f.setTargets({});
    EXPECT_EQ(runKernel(e, Channels(in.begin(), in.begin() + 2), 64, 200),
              runKernel(f, Channels(cleaned.begin(), cleaned.begin() + 2), 64, 200));
}

// Channels above the order come out +0.0 whatever the host's buffer held before: silence
// already there is kept, anything else (one stray sample at either end, −0.0, a denormal,
// NaN) is overwritten; the active channels do not depend on it.
TEST(Kernels, ChannelsAboveTheOrderComeOutSilentWhateverTheBufferHeld) {
    struct Case {
        const char* name;
        float everywhere;
        std::int32_t at;  // frame of the one different sample, or −1
        float value;
    };
    const float tiny = std::numeric_limits<float>::denorm_min();
    const Case cases[] = {
        {"silence", 0.0f, -1, 0.0f},
        {"first sample", 0.0f, 0, 0.5f},
        {"last sample", 0.0f, 1, 0.5f},  // `at` 1 stands for the block's last frame
        {"negative zero", 0.0f, 0, -0.0f},
        {"denormal", 0.0f, 1, tiny},
        {"not a number", 0.0f, 1, std::numeric_limits<float>::quiet_NaN()},
        {"full", 7.0f, -1, 0.0f},
    };
    for (const std::int32_t frames : {1, 77, 512}) {
        const Channels in = noise(64, frames, 21);
        auto render = [&](float everywhere, std::int32_t at, float value) {
            hoa::HoaRotator rotator;
            hoa::HoaEncoder encoder;
            rotator.setTargets(0.4, 0.2, -0.3, hoa::Sequence::YawPitchRoll, 3);
            hoa::EncoderSettings s;
            s.order = 2;
            s.widthRad = 0.8;
            encoder.setTargets(s);
            Channels rotated(64, std::vector<float>(std::size_t(frames), everywhere));
            Channels encoded = rotated;
            if (at >= 0)
                for (std::size_t c = 0; c < 64; ++c) {
                    rotated[c][at == 0 ? 0 : std::size_t(frames - 1)] = value;
                    encoded[c][at == 0 ? 0 : std::size_t(frames - 1)] = value;
                }
            std::vector<const float*> ip;
            std::vector<float*> rp, ep;
            for (const auto& c : in) ip.push_back(c.data());
            for (auto& c : rotated) rp.push_back(c.data());
            for (auto& c : encoded) ep.push_back(c.data());
            rotator.processReplacing(ip.data(), rp.data(), frames);
            encoder.processReplacing(ip.data(), ep.data(), frames);
            rotated.insert(rotated.end(), encoded.begin(), encoded.end());
            return rotated;
        };
        const Channels clean = render(0.0f, -1, 0.0f);
        for (const Case& c : cases) {
            const Channels out = render(c.everywhere, c.at, c.value);
            for (std::size_t k = 0; k < out.size(); ++k) {
                const bool silent = k < 64 ? k >= 16 : k - 64 >= 9;
                for (std::size_t n = 0; n < std::size_t(frames); ++n) {
                    std::uint32_t bits, expected;
                    std::memcpy(&bits, &out[k][n], sizeof bits);
                    std::memcpy(&expected, &clean[k][n], sizeof expected);
                    ASSERT_EQ(bits, expected) << c.name << ", " << frames << " frames, channel " << k << ", frame " << n;
                    if (silent) {
                        ASSERT_EQ(bits, 0u) << c.name << ", " << frames << " frames, channel " << k;
                    }
                }
            }
        }
    }
}

// A stereo pair straight ahead, rolled by 90°: left source above, right below, each at
// half the width from the centre.
TEST(EncoderKernel, PlacesThePairAndTheMonoSource) {
    struct Case {
        double azimuthDeg, elevationDeg, widthDeg, rollDeg;
        bool stereo;
        hoareference::Direction left, right;
    };
    const Case cases[] = {
        {30, 0, 60, 0, true, {60, 0}, {0, 0}},
        {0, 0, 80, 90, true, {0, 40}, {0, -40}},
        {-90, 20, 0, 0, true, {-90, 20}, {-90, 20}},
        {0, 90, 90, 0, true, {90, 45}, {-90, 45}},
        {135, -30, 120, 0, false, {135, -30}, {0, 0}},
    };
    const Channels in = noise(2, 64, 9);
    for (const Case& c : cases) {
        hoa::HoaEncoder encoder;
        hoa::EncoderSettings s;
        s.order = 7;
        s.azimuthRad = c.azimuthDeg * kDegree;
        s.elevationRad = c.elevationDeg * kDegree;
        s.widthRad = c.widthDeg * kDegree;
        s.rollRad = c.rollDeg * kDegree;
        s.gain = 0.5;
        s.stereo = c.stereo;
        encoder.setTargets(s);
        const Channels out = runKernel(encoder, in, 64, 64);
        const auto left = hoareference::harmonics(c.left.azimuthDeg * kDegree, c.left.elevationDeg * kDegree);
        const auto right = hoareference::harmonics(c.right.azimuthDeg * kDegree, c.right.elevationDeg * kDegree);
        for (std::size_t k = 0; k < 64; ++k)
            for (std::size_t n = 0; n < 64; n += 5) {
                const double expected = 0.5 * (left[k] * in[0][n] + (c.stereo ? right[k] * in[1][n] : 0.0));
                ASSERT_NEAR(out[k][n], expected, 2e-6) << c.azimuthDeg << "/" << c.rollDeg << " channel " << k;
            }
    }
}

}  // namespace
