// The AmbiX renderer (orders 1 to 7, in-process) against the measurements its filters come
// from, over the direction table of the B-format monitor's accuracy test: level and time
// differences between the ears, loudness over the horizontal plane, and the head's yaw as
// the opposite turn of the source. Second order through the loaded monitor is the bar the
// higher orders' level differences must meet. Prints the errors it measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <cstdio>
#include <functional>
#include <memory>

#include "AmbixBinaural.h"
#include "BinauralRender.h"
#include "HrtfMeasurements.h"
#include "SphericalHarmonics.h"

namespace {

using namespace hrtftest;

// Impulse responses of the renderer to a plane wave from a direction (degrees).
class Renderer {
public:
    Renderer(int order, double rate, double yaw = 0.0) : kernel_(new binaural::AmbixBinaural) {
        kernel_->setup(rate, order);
        kernel_->setHeadTurn(yaw, 0.0, 0.0);
        kernel_->reset();  // starts on the turn, without a glide
    }
    Pair impulse(double azimuth, double elevation, std::size_t frames = kSize) {
        const double a = azimuth * kPi / 180.0, e = elevation * kPi / 180.0;
        double gains[hoa::kMaxChannels];
        hoa::evaluate(std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e), hoa::kMaxOrder,
                      hoa::Normalisation::Sn3d, gains);
        std::vector<std::vector<float>> in(64, std::vector<float>(frames, 0.0f));
        const float* inputs[64];
        for (int c = 0; c < 64; ++c) in[std::size_t(c)][0] = float(gains[c]), inputs[c] = in[std::size_t(c)].data();
        std::vector<float> left(frames), right(frames);
        kernel_->reset();
        kernel_->process(inputs, left.data(), right.data(), std::int32_t(frames));
        return {std::vector<double>(left.begin(), left.end()), std::vector<double>(right.begin(), right.end())};
    }

private:
    std::unique_ptr<binaural::AmbixBinaural> kernel_;
};

Errors compare(const std::function<Pair(double, double)>& render, const Measurements& measured, double from, double to,
               const char* what) {
    Errors e;
    const auto table = directions();
    for (const Direction& d : table) {
        const Cues m = cues(measured.nearest(d.azimuth, d.elevation), from, to);
        const Cues r = cues(render(d.azimuth, d.elevation), from, to);
        e.add(r, m, table.size());
    }
    std::printf("%s, %.1f to %.1f kHz: ILD error mean %.2f dB, worst %.2f dB; ITD error mean %.2f frames, worst %d\n",
                what, from / 1000, to / 1000, e.meanIld, e.worstIld, e.meanItd, e.worstItd);
    return e;
}

class AmbixAccuracy : public ::testing::Test {
protected:
    void SetUp() override {
        if (!measured.ok()) GTEST_SKIP() << "no measurements at " << ORVA_KEMAR_SOFA;
    }
    Measurements measured;
};

// Time differences within a sample of the measured ones below 1.5 kHz from third order on;
// level differences 0.5 to 4 kHz no worse than second order's at third and closer with
// every order after.
TEST_F(AmbixAccuracy, InterauralDifferencesFollowTheMeasurementsBetterWithOrder) {
    binauraltest::Monitor second(binauraltest::kSecondOrder, float(kRate));
    ASSERT_TRUE(second.ok());
    const Errors secondBand = compare(
        [&](double a, double e) {
            const binauraltest::Ears ears = second.impulse(a, e, kSize);
            return Pair{std::vector<double>(ears.left.begin(), ears.left.end()),
                        std::vector<double>(ears.right.begin(), ears.right.end())};
        },
        measured, 500, 4000, "second order (monitor)");
    double previousIld = secondBand.meanIld;
    for (int order : {3, 5, 7}) {
        SCOPED_TRACE(order);
        Renderer renderer(order, kRate);
        const auto render = [&](double a, double e) { return renderer.impulse(a, e); };
        const std::string name = "order " + std::to_string(order);
        const Errors band = compare(render, measured, 500, 4000, name.c_str());
        const Errors low = compare(render, measured, 500, 1500, name.c_str());
        EXPECT_LT(low.meanItd, 1.0);
        EXPECT_LE(low.worstItd, 1);
        EXPECT_LE(band.meanIld, previousIld);
        previousIld = band.meanIld;
    }
}

// The broadband loudness of both ears over the horizontal plane (every 15 degrees) spreads
// within a decibel of the measured responses' own spread.
TEST_F(AmbixAccuracy, LoudnessOverTheHorizontalPlaneSpreadsAsMeasured) {
    const double measuredSpread = loudnessSpread([&](double azimuth) { return measured.nearest(azimuth, 0); });
    for (int order : {3, 5, 7}) {
        Renderer renderer(order, kRate);
        const double spread = loudnessSpread([&](double azimuth) { return renderer.impulse(azimuth, 0); });
        std::printf("order %d: loudness over the horizontal plane spreads %.2f dB (measured %.2f dB)\n", order, spread,
                    measuredSpread);
        EXPECT_NEAR(spread, measuredSpread, 1.0) << "order " << order;
    }
}

// The diffuse field: over every measured direction, each band's energy at the two ears and
// their coherence (per bin |Σ L R*| / √(Σ|L|² Σ|R|²), averaged over the band) follow the
// measured responses' own, which the covariance constraint the filters are baked under
// sets. Magnitude fitting alone leaves the ears too coherent above the crossover.
struct Diffuse {
    double rate;
    std::vector<std::complex<double>> cross = std::vector<std::complex<double>>(kSize / 2 + 1);
    std::vector<double> left = std::vector<double>(kSize / 2 + 1), right = std::vector<double>(kSize / 2 + 1);

    void add(const Pair& p) {
        // A table of the transform's roots: a few hundred directions' spectra in little time.
        static const std::vector<std::complex<double>> roots = [] {
            std::vector<std::complex<double>> r(kSize);
            for (std::size_t n = 0; n < kSize; ++n) r[n] = std::polar(1.0, -2.0 * kPi * double(n) / kSize);
            return r;
        }();
        for (std::size_t k = 0; k < left.size(); ++k) {
            std::complex<double> l = 0.0, r = 0.0;
            for (std::size_t n = 0; n < p.left.size() && n < kSize; ++n) {
                l += p.left[n] * roots[k * n % kSize];
                r += p.right[n] * roots[k * n % kSize];
            }
            cross[k] += l * std::conj(r);
            left[k] += std::norm(l);
            right[k] += std::norm(r);
        }
    }
    std::size_t at(double hz) const { return std::size_t(hz * kSize / rate + 0.5); }
    double level(double from, double to) const {
        double e = 0.0;
        for (std::size_t k = at(from); k < at(to); ++k) e += left[k] + right[k];
        return 10.0 * std::log10(e);
    }
    double coherence(double from, double to) const {
        double sum = 0.0;
        for (std::size_t k = at(from); k < at(to); ++k) sum += std::abs(cross[k]) / std::sqrt(left[k] * right[k]);
        return sum / double(at(to) - at(from));
    }
};

// Every order at 48 kHz, and the other rates' tables (both filter lengths) at an order each.
TEST(AmbixAccuracyDiffuse, DiffuseFieldEnergyAndCoherenceFollowTheMeasurements) {
    struct Case {
        int rate, order;
    };
    const Case cases[] = {{48000, 3}, {48000, 5}, {48000, 7}, {44100, 5}, {88200, 3}, {96000, 7}};
    const std::pair<double, double> bands[] = {{250, 1000}, {1000, 3000}, {3000, 8000}, {8000, 16000}};
    int measuredRate = 0;
    Diffuse target{0.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order << ", " << c.rate << " Hz");
        const Measurements measured(c.rate);
        if (!measured.ok()) GTEST_SKIP() << "no measurements at " << ORVA_KEMAR_SOFA;
        if (c.rate != measuredRate) {
            target = Diffuse{double(c.rate)};
            for (unsigned m = 0; m < measured.count(); ++m) target.add(measured.pair(m));
            measuredRate = c.rate;
        }
        Renderer renderer(c.order, c.rate);
        Diffuse rendered{double(c.rate)};
        for (unsigned m = 0; m < measured.count(); ++m)
            rendered.add(renderer.impulse(measured.azimuth(m), measured.elevation(m), kSize));
        for (const auto& [from, to] : bands) {
            const double level = rendered.level(from, to) - target.level(from, to);
            const double coherence = rendered.coherence(from, to), measuredCoherence = target.coherence(from, to);
            std::printf("order %d, %d Hz, %5.0f to %5.0f Hz: diffuse level %+.2f dB, coherence %.3f (measured %.3f)\n",
                        c.order, c.rate, from, to, level, coherence, measuredCoherence);
            EXPECT_LT(std::fabs(level), 0.5) << "from " << from << " Hz";
            // Below 1 kHz the band holds a few bins of this transform (down to 4 at 96 kHz).
            EXPECT_NEAR(coherence, measuredCoherence, from < 1000 ? 0.06 : 0.02) << "from " << from << " Hz";
        }
    }
}

}  // namespace
