// orva_binaural against the measurements its filters come from (the MIT KEMAR set, read
// with libmysofa): for a table of directions, the level and time differences between the
// ears in the 0.5 to 4 kHz band, front against back, the loudness over the horizontal plane
// and each ear's level below the crossovers. Prints the table it measures; the bounds are
// what the baked filters achieve, so a change that makes them worse fails.
#include <gtest/gtest.h>
#include <mysofa.h>

#include <cmath>
#include <complex>
#include <functional>
#include <cstdio>
#include <memory>

#include "BinauralRender.h"
#include "HrtfMeasurements.h"

namespace {

using binauraltest::Ears;
using binauraltest::Monitor;
using namespace hrtftest;

Pair rendered(Monitor& monitor, double azimuth, double elevation) {
    const Ears ears = monitor.impulse(azimuth, elevation, kSize);
    return {std::vector<double>(ears.left.begin(), ears.left.end()), std::vector<double>(ears.right.begin(), ears.right.end())};
}

Errors compare(Monitor& monitor, const Measurements& measured, double from, double to, const char* order) {
    Errors e;
    const auto table = directions();
    for (const Direction& d : table) {
        const Cues m = cues(measured.nearest(d.azimuth, d.elevation), from, to);
        const Cues r = cues(rendered(monitor, d.azimuth, d.elevation), from, to);
        std::printf("%s order %6.0f %4.0f: ILD %6.2f dB (measured %6.2f), ITD %3d (measured %3d)\n", order, d.azimuth,
                    d.elevation, r.ild, m.ild, r.itd, m.itd);
        e.add(r, m, table.size());
    }
    std::printf("%s order, %.1f to %.1f kHz: ILD error mean %.2f dB, worst %.2f dB; ITD error mean %.1f frames, worst %d\n",
                order, from / 1000, to / 1000, e.meanIld, e.worstIld, e.meanItd, e.worstItd);
    return e;
}

class HrtfAccuracy : public ::testing::Test {
protected:
    void SetUp() override {
        if (!measured.ok()) GTEST_SKIP() << "no measurements at " << ORVA_KEMAR_SOFA;
        ASSERT_TRUE(first.ok() && second.ok());
    }
    Measurements measured;
    Monitor first{binauraltest::kFirstOrder, float(kRate)};
    Monitor second{binauraltest::kSecondOrder, float(kRate)};
};

// The level and time differences between the ears against the measured ones. Second order
// follows the time differences, which the ear uses below about 1.5 kHz, more closely than
// first order.
TEST_F(HrtfAccuracy, InterauralDifferencesFollowTheMeasurements) {
    const Errors firstBand = compare(first, measured, 500, 4000, "first");
    const Errors secondBand = compare(second, measured, 500, 4000, "second");
    const Errors firstLow = compare(first, measured, 500, 1500, "first");
    const Errors secondLow = compare(second, measured, 500, 1500, "second");
    EXPECT_LT(firstBand.meanIld, 1.6);
    EXPECT_LT(secondBand.meanIld, 1.6);
    EXPECT_LT(secondLow.meanItd, 3.0);
    EXPECT_LT(secondLow.worstItd, 8);
    EXPECT_LT(secondLow.meanItd, firstLow.meanItd);
}

// A source ahead and the same source behind differ in spectrum as the measured responses
// do, 2 to 8 kHz: the same sign, and at least 1 dB.
TEST_F(HrtfAccuracy, FrontAndBackAreToldApart) {
    for (Monitor* monitor : {&first, &second}) {
        for (double azimuth : {0.0, 30.0, -45.0}) {
            SCOPED_TRACE(std::to_string(azimuth));
            auto level = [](const Pair& p) {
                return 10.0 * std::log10(bandEnergy(spectrum(p.left), 2000, 8000) + bandEnergy(spectrum(p.right), 2000, 8000));
            };
            const double back = 180.0 - azimuth;
            const double measuredDifference = level(measured.nearest(azimuth, 0)) - level(measured.nearest(back, 0));
            const double renderedDifference = level(rendered(*monitor, azimuth, 0)) - level(rendered(*monitor, back, 0));
            std::printf("front %5.0f against back %5.0f, 2 to 8 kHz: %5.2f dB (measured %5.2f dB)\n", azimuth, back,
                        renderedDifference, measuredDifference);
            EXPECT_GT(renderedDifference * measuredDifference, 0.0);
            EXPECT_GT(std::fabs(renderedDifference), 1.0);
        }
    }
}

// Each ear's level 200 to 500 Hz, below both orders' crossovers, where the filters are fitted
// to the measured amplitude and phase and so follow the measured levels closely, at the
// rates of both filter lengths. Magnitude-fitted filters that lose part of their response
// beyond their taps (cut-off ringing) miss these levels by 10 dB and more.
double lowLevel(const std::vector<double>& x, double rate) {
    double e = 0.0;
    for (double hz = 200.0; hz <= 500.0; hz += 10.0) {
        std::complex<double> sum = 0.0;
        for (std::size_t n = 0; n < x.size(); ++n) sum += x[n] * std::polar(1.0, -2.0 * kPi * hz * double(n) / rate);
        e += std::norm(sum);
    }
    return 10.0 * std::log10(e);
}

TEST(HrtfAccuracyLowFrequencies, EachEarsLevelFollowsTheMeasurements) {
    for (int rate : {48000, 96000}) {
        const Measurements measured(rate);
        if (!measured.ok()) GTEST_SKIP() << "no measurements at " << ORVA_KEMAR_SOFA;
        for (float order : {binauraltest::kFirstOrder, binauraltest::kSecondOrder}) {
            Monitor monitor(order, float(rate));
            ASSERT_TRUE(monitor.ok());
            double mean = 0.0, worst = 0.0;
            const auto table = directions();
            for (const Direction& d : table) {
                const Pair m = measured.nearest(d.azimuth, d.elevation);
                const Ears r = monitor.impulse(d.azimuth, d.elevation, m.left.size());
                const double errors[] = {
                    lowLevel(std::vector<double>(r.left.begin(), r.left.end()), rate) - lowLevel(m.left, rate),
                    lowLevel(std::vector<double>(r.right.begin(), r.right.end()), rate) - lowLevel(m.right, rate)};
                for (double e : errors) {
                    mean += std::fabs(e) / double(2 * table.size());
                    worst = std::max(worst, std::fabs(e));
                }
            }
            std::printf("%s order, %d Hz: ear level error 0.2 to 0.5 kHz mean %.2f dB, worst %.2f dB\n",
                        order == binauraltest::kFirstOrder ? "first" : "second", rate, mean, worst);
            EXPECT_LT(mean, 1.4);
            EXPECT_LT(worst, 3.5);
        }
    }
}

// The broadband loudness of both ears over the horizontal plane (every 15 degrees) spreads
// within half a decibel of the measured responses' own.
TEST_F(HrtfAccuracy, LoudnessOverTheHorizontalPlaneStaysEven) {
    const double measuredSpread = loudnessSpread([&](double azimuth) { return measured.nearest(azimuth, 0); });
    for (Monitor* monitor : {&first, &second}) {
        const double spread = loudnessSpread([&](double azimuth) { return rendered(*monitor, azimuth, 0); });
        std::printf("%s order: loudness over the horizontal plane spreads %.2f dB (measured %.2f dB)\n",
                    monitor == &first ? "first" : "second", spread, measuredSpread);
        EXPECT_LT(spread, measuredSpread + 0.5);
    }
}

}  // namespace
