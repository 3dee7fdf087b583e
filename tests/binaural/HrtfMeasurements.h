// The measured set the binaural filters are baked from (the MIT KEMAR responses, read with
// libmysofa) and the interaural cues the accuracy tests compare: level difference over a
// band and time difference from the band's cross-correlation, on a 512-point transform.
#pragma once

#include <mysofa.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <complex>
#include <functional>
#include <memory>
#include <vector>

namespace hrtftest {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 48000;
constexpr std::size_t kSize = 512;

struct Pair {
    std::vector<double> left, right;
};

// The measured responses of the set, resampled to `rate`.
class Measurements {
public:
    explicit Measurements(int rate = kRate) {
        int err = 0;
        hrtf_.reset(mysofa_load(ORVA_KEMAR_SOFA, &err));
        if (!hrtf_ || err != MYSOFA_OK || mysofa_resample(hrtf_.get(), float(rate)) != MYSOFA_OK) hrtf_.reset();
        if (hrtf_) mysofa_tospherical(hrtf_.get());
    }
    bool ok() const { return hrtf_ != nullptr; }
    unsigned count() const { return hrtf_->M; }
    // Measurement m's direction (degrees: azimuth, elevation) and its pair.
    double azimuth(unsigned m) const { return hrtf_->SourcePosition.values[3 * m]; }
    double elevation(unsigned m) const { return hrtf_->SourcePosition.values[3 * m + 1]; }
    Pair pair(unsigned m) const {
        const float* ir = hrtf_->DataIR.values + std::size_t(m) * 2 * hrtf_->N;
        return {std::vector<double>(ir, ir + hrtf_->N), std::vector<double>(ir + hrtf_->N, ir + 2 * hrtf_->N)};
    }
    // The measured pair nearest to a direction (degrees; azimuth from the front to the left).
    Pair nearest(double azimuth, double elevation) const {
        unsigned best = 0;
        double bestDistance = 1e9;
        for (unsigned m = 0; m < hrtf_->M; ++m) {
            const float* p = hrtf_->SourcePosition.values + 3 * m;
            const double da = std::remainder(p[0] - azimuth, 360.0), de = p[1] - elevation;
            if (da * da + de * de < bestDistance) bestDistance = da * da + de * de, best = m;
        }
        const float* ir = hrtf_->DataIR.values + std::size_t(best) * 2 * hrtf_->N;
        return {std::vector<double>(ir, ir + hrtf_->N), std::vector<double>(ir + hrtf_->N, ir + 2 * hrtf_->N)};
    }

private:
    struct Free {
        void operator()(MYSOFA_HRTF* h) const { mysofa_free(h); }
    };
    std::unique_ptr<MYSOFA_HRTF, Free> hrtf_;
};

inline std::vector<std::complex<double>> spectrum(const std::vector<double>& x) {
    std::vector<std::complex<double>> out(kSize / 2 + 1);
    for (std::size_t k = 0; k < out.size(); ++k)
        for (std::size_t n = 0; n < x.size() && n < kSize; ++n)
            out[k] += x[n] * std::polar(1.0, -2.0 * kPi * double(k * n % kSize) / kSize);
    return out;
}

inline std::size_t bin(double hz) { return std::size_t(hz * kSize / kRate + 0.5); }

inline double bandEnergy(const std::vector<std::complex<double>>& s, double from, double to) {
    double e = 0.0;
    for (std::size_t k = bin(from); k <= bin(to); ++k) e += std::norm(s[k]);
    return e;
}

struct Cues {
    double ild;  // dB, left over right
    int itd;     // frames the right ear lags the left (cross-correlation peak in the band)
};

inline Cues cues(const Pair& pair, double from, double to) {
    const auto l = spectrum(pair.left), r = spectrum(pair.right);
    Cues c{10.0 * std::log10(bandEnergy(l, from, to) / bandEnergy(r, from, to)), 0};
    double best = -1e300;
    for (int lag = -48; lag <= 48; ++lag) {
        double sum = 0.0;
        for (std::size_t k = bin(from); k <= bin(to); ++k)
            sum += (l[k] * std::conj(r[k]) * std::polar(1.0, -2.0 * kPi * double(k) * lag / kSize)).real();
        if (sum > best) best = sum, c.itd = lag;
    }
    return c;
}

// How far rendered cues stray from the measured ones over a table of directions.
struct Errors {
    double meanIld = 0, worstIld = 0, meanItd = 0;
    int worstItd = 0;

    // One direction of `count` in the table.
    void add(const Cues& rendered, const Cues& measured, std::size_t count) {
        meanIld += std::fabs(rendered.ild - measured.ild) / double(count);
        worstIld = std::max(worstIld, std::fabs(rendered.ild - measured.ild));
        meanItd += std::abs(rendered.itd - measured.itd) / double(count);
        worstItd = std::max(worstItd, std::abs(rendered.itd - measured.itd));
    }
};

struct Direction {
    double azimuth, elevation;
};
inline std::vector<Direction> directions() {
    std::vector<Direction> out;
    for (double elevation : {-20.0, 0.0, 30.0})
        for (double azimuth = 0.0; azimuth < 360.0; azimuth += 30.0) out.push_back({azimuth, elevation});
    return out;
}

// How far the broadband loudness of both ears (dB) spreads over the horizontal plane, every
// 15 degrees, for the responses pairAt(azimuth) gives.
inline double loudnessSpread(const std::function<Pair(double)>& pairAt) {
    double quietest = 1e9, loudest = -1e9;
    for (double azimuth = 0.0; azimuth < 360.0; azimuth += 15.0) {
        const Pair p = pairAt(azimuth);
        double e = 0.0;
        for (std::size_t i = 0; i < p.left.size(); ++i) e += p.left[i] * p.left[i] + p.right[i] * p.right[i];
        quietest = std::min(quietest, 10.0 * std::log10(e));
        loudest = std::max(loudest, 10.0 * std::log10(e));
    }
    return loudest - quietest;
}

}  // namespace hrtftest
