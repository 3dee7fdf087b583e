// Bakes the binaural monitor's filters from a measured head-related impulse response set
// (a SOFA file): for each sample rate the plug-in supports and for first and second order,
// one left-ear filter per B-format channel, such that a plane wave encoded in the suite's
// B-format and filtered by them gives, in the least-squares sense over every measured
// direction, that direction's left-ear response. The right ear's filters are the same
// filters, negated for the channels that change sign from left to right (Y, T, V); the
// measured set is mirror-symmetric, so nothing is lost by that.
//
// With a second output it also bakes the AmbiX filters (ACN, SN3D) of orders 3 to 7:
// magnitude least squares (the same fit, its crossover growing with the order) under the
// diffuse-field covariance constraint (diffuseConstrained below). Their right ear is the
// left one with the channels of negative index m negated (those odd in y).
//
// Usage: orva_hrtfbake SOFA OUT.cpp [AMBIX_OUT.cpp]
#include <mysofa.h>

#include "SphericalHarmonics.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRates[] = {44100, 48000, 88200, 96000};
// Samples kept before the earliest onset of any response, so that no onset is cut.
constexpr int kLeadIn = 4;
// Relative level that counts as a response's onset.
constexpr double kOnsetLevel = 0.05;

// Where the fit turns from amplitude and phase to magnitude. First order: near where it
// stops following the measured responses (its order × the speed of sound / (2π × head
// radius), about 620 Hz). Second order: above that rule's 1250 Hz, so that it keeps the
// time differences between the ears up to 1.5 kHz, the band where the ear uses them; at
// 1250 Hz its level differences come out closer (0.8 against 1.4 dB mean error, 0.5 to
// 4 kHz, 48 kHz) but its time differences below 1.5 kHz no closer than first order's.
constexpr double kFirstOrderCrossover = 700.0;
constexpr double kSecondOrderCrossover = 2000.0;

// The AmbiX orders baked, their crossover (first order's, times the order: where an order
// stops following the measured phase grows with it) and the fit's regularisation, higher
// than the B-format fits' because the higher degrees' harmonics are poorly pinned down
// where the set has no directions (below its lowest elevation).
constexpr int kFirstAmbixOrder = 3;
constexpr int kLastAmbixOrder = 7;
double ambixCrossover(int order) { return kFirstOrderCrossover * order; }
constexpr double kAmbixRegularisation = 1e-2;

int tapsFor(int rate) { return rate <= 48000 ? 128 : 256; }

// The suite's encoding of a unit plane wave from azimuth `az` (from the front towards the
// left) and elevation `el`, in radians: W X Y Z, then R S T U V.
std::vector<double> encode(double az, double el, int channels) {
    const double x = std::cos(az) * std::cos(el), y = std::sin(az) * std::cos(el), z = std::sin(el);
    std::vector<double> c = {1.0 / std::sqrt(2.0), x, y, z, 1.5 * z * z - 0.5, 2.0 * x * z, 2.0 * y * z,
                             x * x - y * y, 2.0 * x * y};
    c.resize(std::size_t(channels));
    return c;
}

struct Hrtf {
    struct Deleter {
        void operator()(MYSOFA_HRTF* h) const { mysofa_free(h); }
    };
    std::unique_ptr<MYSOFA_HRTF, Deleter> data;
    const float* left(unsigned m) const { return data->DataIR.values + std::size_t(m) * 2 * data->N; }
    const float* right(unsigned m) const { return left(m) + data->N; }
    const float* position(unsigned m) const { return data->SourcePosition.values + 3 * m; }
};

Hrtf load(const char* path, int rate) {
    int err = 0;
    Hrtf h{std::unique_ptr<MYSOFA_HRTF, Hrtf::Deleter>(mysofa_load(path, &err))};
    if (!h.data || err != MYSOFA_OK) throw std::runtime_error(std::string("cannot read ") + path);
    if (mysofa_check(h.data.get()) != MYSOFA_OK || h.data->R != 2)
        throw std::runtime_error("not a two-ear impulse response set");
    if (std::lround(h.data->DataSamplingRate.values[0]) != rate && mysofa_resample(h.data.get(), float(rate)) != MYSOFA_OK)
        throw std::runtime_error("cannot resample");
    mysofa_tospherical(h.data.get());
    return h;
}

struct Onsets {
    int earliest, latest;
};

// The first and the last of the left-ear responses' onsets: the first sample of each
// response that reaches kOnsetLevel of its peak.
Onsets onsets(const Hrtf& h) {
    Onsets o{int(h.data->N), 0};
    for (unsigned m = 0; m < h.data->M; ++m) {
        const float* ir = h.left(m);
        float peak = 0.0f;
        for (unsigned n = 0; n < h.data->N; ++n) peak = std::max(peak, std::fabs(ir[n]));
        for (int n = 0; n < int(h.data->N); ++n)
            if (std::fabs(ir[n]) >= kOnsetLevel * peak) {
                o.earliest = std::min(o.earliest, n);
                o.latest = std::max(o.latest, n);
                break;
            }
    }
    return o;
}

// One ear's responses (the left unless `rightEar`) from `start`, `taps` long, the last
// quarter faded out.
std::vector<std::vector<double>> windowedResponses(const Hrtf& h, int start, int taps, bool rightEar = false) {
    std::vector<std::vector<double>> out(h.data->M, std::vector<double>(std::size_t(taps), 0.0));
    const int fade = taps / 4;
    for (unsigned m = 0; m < h.data->M; ++m)
        for (int n = 0; n < taps && start + n < int(h.data->N); ++n) {
            const double gain = n < taps - fade ? 1.0 : 0.5 + 0.5 * std::cos(kPi * (n - (taps - fade) + 1) / (fade + 1));
            out[m][std::size_t(n)] = gain * (rightEar ? h.right(m) : h.left(m))[start + n];
        }
    return out;
}

// Solves A x = b for a small symmetric positive definite A (Cholesky), in place in b.
void solve(std::vector<std::vector<double>> a, std::vector<double>& b) {
    const std::size_t n = b.size();
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t k = 0; k < j; ++k) a[j][j] -= a[j][k] * a[j][k];
        a[j][j] = std::sqrt(a[j][j]);
        for (std::size_t i = j + 1; i < n; ++i) {
            for (std::size_t k = 0; k < j; ++k) a[i][j] -= a[i][k] * a[j][k];
            a[i][j] /= a[j][j];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < i; ++k) b[i] -= a[i][k] * b[k];
        b[i] /= a[i][i];
    }
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t k = i + 1; k < n; ++k) b[i] -= a[k][i] * b[k];
        b[i] /= a[i][i];
    }
}

using Complex = std::complex<double>;

// The least-squares map from the measured directions to the channels:
// P = (YᵀY + λI)⁻¹ Yᵀ, Y the encodings of the directions. λ keeps the fit tame where the
// set has no directions (below its lowest elevation).
std::vector<std::vector<double>> leastSquaresMap(const std::vector<std::vector<double>>& basis, int channels,
                                                 double regularisation = 1e-3) {
    const std::size_t k = std::size_t(channels);
    std::vector<std::vector<double>> gram(k, std::vector<double>(k, 0.0));
    for (const auto& y : basis)
        for (std::size_t i = 0; i < k; ++i)
            for (std::size_t j = 0; j < k; ++j) gram[i][j] += y[i] * y[j];
    double trace = 0.0;
    for (std::size_t i = 0; i < k; ++i) trace += gram[i][i];
    for (std::size_t i = 0; i < k; ++i) gram[i][i] += regularisation * trace / double(k);
    std::vector<std::vector<double>> map(k, std::vector<double>(basis.size()));
    for (std::size_t m = 0; m < basis.size(); ++m) {
        std::vector<double> column = basis[m];
        solve(gram, column);
        for (std::size_t i = 0; i < k; ++i) map[i][m] = column[i];
    }
    return map;
}

// The spectrum (bins 0 to size/2) of a real signal zero-padded to `size`.
std::vector<Complex> spectrum(const std::vector<double>& x, std::size_t size) {
    std::vector<Complex> out(size / 2 + 1);
    for (std::size_t k = 0; k < out.size(); ++k) {
        Complex sum = 0.0;
        for (std::size_t n = 0; n < x.size(); ++n) sum += x[n] * std::polar(1.0, -2.0 * kPi * double(k * n % size) / double(size));
        out[k] = sum;
    }
    return out;
}

// The first `taps` samples of the real signal whose spectrum is `bins` (0 to size/2).
std::vector<double> impulse(const std::vector<Complex>& bins, std::size_t size, std::size_t taps) {
    std::vector<double> out(taps, 0.0);
    for (std::size_t n = 0; n < taps; ++n) {
        double sum = bins[0].real() + bins[size / 2].real() * ((n % 2) ? -1.0 : 1.0);
        for (std::size_t k = 1; k < size / 2; ++k)
            sum += 2.0 * (bins[k] * std::polar(1.0, 2.0 * kPi * double(k * n % size) / double(size))).real();
        out[n] = sum / double(size);
    }
    return out;
}

// The encodings of the set's measured directions, `channels` channels each.
std::vector<std::vector<double>> directionEncodings(const Hrtf& h, int channels) {
    std::vector<std::vector<double>> basis(h.data->M);
    for (unsigned m = 0; m < h.data->M; ++m)
        basis[m] = encode(h.position(m)[0] * kPi / 180.0, h.position(m)[1] * kPi / 180.0, channels);
    return basis;
}

// The responses' spectra, bins 0 to size/2 of a transform 4 × their length.
std::vector<std::vector<Complex>> measuredSpectra(const std::vector<std::vector<double>>& responses) {
    std::vector<std::vector<Complex>> out(responses.size());
    for (std::size_t m = 0; m < responses.size(); ++m) out[m] = spectrum(responses[m], 4 * responses[m].size());
    return out;
}

// The channels' filters, as spectra (bins 0 to size/2, size 4 × the responses' length).
// Below `crossover` Hz each frequency's filter values are the least-squares fit of the
// measured responses (amplitude and phase). Above it, where first and second order cannot
// follow the measured phase, they fit the measured magnitudes with the phase the fit itself
// gives (taken from the frequency below, then refined once), which keeps the level
// differences between the ears that the complex fit loses up there.
//
// The phase taken from the frequency below advances by `delay` samples' worth from bin to
// bin, so the part above the crossover sits `delay` samples into the filter. Held still
// instead (no advance), that part would be centred on sample 0: half of its ringing would
// fall before the filter's start, wrap round to the end of the transform and be cut off
// with the taps beyond the filter's length, which is most of the fault at second order:
// the cut took 40 % of its filters' energy and with it up to 24 dB of the low-frequency
// levels. The later that part sits, the less of the crossover's ringing falls before the
// start (48 kHz, second order: 6 % of the energy at a delay of 10 samples, 2.5 % at 20, 1 %
// at 30); `delay` is the farther ear's arrival, the latest onset among the measured
// responses (36 samples at 48 kHz), which leaves the filter's last quarter to its fade.
// `measured` holds the responses' spectra (measuredSpectra).
std::vector<std::vector<Complex>> fitSpectra(const std::vector<std::vector<double>>& basis,
                                            const std::vector<std::vector<Complex>>& measured, int rate, double crossover,
                                            double delay, double regularisation = 1e-3) {
    const std::size_t directions = basis.size(), size = 2 * (measured[0].size() - 1);
    const int channels = int(basis[0].size());
    const auto map = leastSquaresMap(basis, channels, regularisation);

    const std::size_t bins = size / 2 + 1, k = std::size_t(channels);
    std::vector<std::vector<Complex>> fitted(k, std::vector<Complex>(bins));
    auto fitBin = [&](std::size_t bin, const std::vector<Complex>& target) {
        for (std::size_t i = 0; i < k; ++i) {
            Complex sum = 0.0;
            for (std::size_t m = 0; m < directions; ++m) sum += map[i][m] * target[m];
            fitted[i][bin] = sum;
        }
    };
    auto renderedPhase = [&](std::size_t from, std::size_t m) {
        Complex sum = 0.0;
        for (std::size_t i = 0; i < k; ++i) sum += basis[m][i] * fitted[i][from];
        return std::arg(sum);
    };
    std::vector<Complex> target(directions);
    for (std::size_t bin = 0; bin < bins; ++bin) {
        const double hz = double(bin) * rate / double(size);
        for (std::size_t m = 0; m < directions; ++m) target[m] = measured[m][bin];
        if (hz >= crossover && bin > 0) {
            const double step = 2.0 * kPi * delay / double(size);
            for (int pass = 0; pass < 2; ++pass) {
                const std::size_t from = pass == 0 ? bin - 1 : bin;
                for (std::size_t m = 0; m < directions; ++m)
                    target[m] = std::polar(std::abs(measured[m][bin]), renderedPhase(from, m) - (pass == 0 ? step : 0.0));
                fitBin(bin, target);
            }
        } else {
            fitBin(bin, target);
        }
        if (bin == size / 2)
            for (std::size_t i = 0; i < k; ++i) fitted[i][bin] = fitted[i][bin].real();
    }
    return fitted;
}

// The diffuse-field covariance constraint: at every frequency the 2 × 2 covariance of the
// two ears' rendered responses, summed over the measured directions, is made the measured
// responses' own, by the correction nearest to leaving the filters alone (Cholesky factors
// of both covariances and the orthogonal Procrustes turn between them). The ears are
// left = E + O, right = E − O (E the channels even in y, O those odd), and on a
// mirror-symmetric set E and O are uncorrelated, as are the measured (L + R)/2 and
// (L − R)/2; in that basis both covariances are diagonal and the correction is one real
// gain for E's channels, √(measured mid energy / rendered E energy), and one for O's.
// Magnitude fitting leaves the ears too coherent and, at low orders, too quiet in diffuse
// sound above the crossover; this puts back both.
void diffuseConstrained(std::vector<std::vector<Complex>>& fitted, const std::vector<std::vector<double>>& basis,
                        const std::vector<std::vector<Complex>>& left, const std::vector<std::vector<Complex>>& right,
                        const std::vector<bool>& odd) {
    const std::size_t bins = fitted[0].size(), k = fitted.size();
    for (std::size_t bin = 0; bin < bins; ++bin) {
        double mid = 0.0, side = 0.0, even = 0.0, oddEnergy = 0.0;
        for (std::size_t m = 0; m < basis.size(); ++m) {
            mid += std::norm(0.5 * (left[m][bin] + right[m][bin]));
            side += std::norm(0.5 * (left[m][bin] - right[m][bin]));
            Complex e = 0.0, o = 0.0;
            for (std::size_t i = 0; i < k; ++i) (odd[i] ? o : e) += basis[m][i] * fitted[i][bin];
            even += std::norm(e);
            oddEnergy += std::norm(o);
        }
        const double tiny = 1e-12 * (mid + side) + 1e-30;
        const double evenGain = even > tiny ? std::sqrt(mid / even) : 1.0;
        const double oddGain = oddEnergy > tiny ? std::sqrt(side / oddEnergy) : 1.0;
        for (std::size_t i = 0; i < k; ++i) fitted[i][bin] *= odd[i] ? oddGain : evenGain;
    }
}

// The AmbiX (ACN, SN3D) encodings of the set's measured directions up to `order`.
std::vector<std::vector<double>> ambixEncodings(const Hrtf& h, int order) {
    std::vector<std::vector<double>> basis(h.data->M);
    for (unsigned m = 0; m < h.data->M; ++m) {
        const double az = h.position(m)[0] * kPi / 180.0, el = h.position(m)[1] * kPi / 180.0;
        double y[hoa::kMaxChannels];
        hoa::evaluate(std::cos(az) * std::cos(el), std::sin(az) * std::cos(el), std::sin(el), order, hoa::Normalisation::Sn3d, y);
        basis[m].assign(y, y + hoa::channelsOfOrder(order));
    }
    return basis;
}

// The ACN channels odd in y (negative index m), whose right-ear filter is the left negated.
std::vector<bool> oddChannels(int order) {
    std::vector<bool> odd(std::size_t(hoa::channelsOfOrder(order)));
    for (int l = 0; l <= order; ++l)
        for (int m = -l; m < 0; ++m) odd[std::size_t(hoa::acn(l, m))] = true;
    return odd;
}

// The filters of fitted spectra (bins 0 to size/2 of a size-point transform): their first
// `taps` samples, the last quarter faded out.
std::vector<std::vector<double>> filtersOf(const std::vector<std::vector<Complex>>& fitted, std::size_t taps) {
    const std::size_t k = fitted.size(), size = 2 * (fitted[0].size() - 1);
    std::vector<std::vector<double>> filters(k);
    const std::size_t fade = taps / 4;
    for (std::size_t i = 0; i < k; ++i) {
        filters[i] = impulse(fitted[i], size, taps);
        for (std::size_t n = taps - fade; n < taps; ++n)
            filters[i][n] *= 0.5 + 0.5 * std::cos(kPi * double(n - (taps - fade) + 1) / double(fade + 1));
    }
    return filters;
}

void writeTable(FILE* out, const std::string& name, const std::vector<std::vector<double>>& filters) {
    std::fprintf(out, "const float %s[] = {\n", name.c_str());
    for (const auto& filter : filters) {
        for (std::size_t n = 0; n < filter.size(); ++n)
            std::fprintf(out, "%s%.9gf,%s", n % 6 == 0 ? "    " : " ", double(float(filter[n])), n % 6 == 5 ? "\n" : "");
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s SOFA OUT.cpp [AMBIX_OUT.cpp]\n", argv[0]);
        return 2;
    }
    try {
        FILE* out = std::fopen(argv[2], "w");
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
        FILE* ambix = argc == 4 ? std::fopen(argv[3], "w") : nullptr;
        if (argc == 4 && !ambix) throw std::runtime_error(std::string("cannot write ") + argv[3]);
        std::fprintf(out,
                     "// Generated by tools/hrtfbake from the MIT KEMAR measurements (normal pinna); do not edit.\n"
                     "// Left-ear filters per B-format channel, channel after channel, for each rate and order.\n"
                     "#include \"BinauralFilterTables.h\"\n\nnamespace binaural {\nnamespace {\n\n");
        if (ambix)
            std::fprintf(ambix,
                         "// Generated by tools/hrtfbake from the MIT KEMAR measurements (normal pinna); do not edit.\n"
                         "// Left-ear filters per AmbiX channel (ACN, SN3D), channel after channel, for each rate and\n"
                         "// order 3 to 7.\n"
                         "#include \"AmbixFilterTables.h\"\n\nnamespace binaural {\nnamespace {\n\n");
        std::string sets, ambixSets;
        for (int rate : kRates) {
            const Hrtf h = load(argv[1], rate);
            const int taps = tapsFor(rate);
            const Onsets o = onsets(h);
            const int start = std::max(0, o.earliest - kLeadIn * rate / 44100);
            const auto left = measuredSpectra(windowedResponses(h, start, taps));
            // The farther ear's arrival: the latest the measured responses start.
            const double delay = o.latest - start;
            const std::string suffix = std::to_string(rate);
            writeTable(out, "kFirst" + suffix, filtersOf(fitSpectra(directionEncodings(h, 4), left, rate, kFirstOrderCrossover, delay), taps));
            writeTable(out, "kSecond" + suffix, filtersOf(fitSpectra(directionEncodings(h, 9), left, rate, kSecondOrderCrossover, delay), taps));
            sets += "    {" + suffix + ", " + std::to_string(taps) + ", kFirst" + suffix + ", kSecond" + suffix + "},\n";
            if (!ambix) continue;
            const auto right = measuredSpectra(windowedResponses(h, start, taps, true));
            ambixSets += "    {" + suffix + ", " + std::to_string(taps) + ", {";
            for (int order = kFirstAmbixOrder; order <= kLastAmbixOrder; ++order) {
                const auto basis = ambixEncodings(h, order);
                auto fitted = fitSpectra(basis, left, rate, ambixCrossover(order), delay, kAmbixRegularisation);
                diffuseConstrained(fitted, basis, left, right, oddChannels(order));
                const std::string name = "kOrder" + std::to_string(order) + "_" + suffix;
                writeTable(ambix, name, filtersOf(fitted, std::size_t(taps)));
                ambixSets += (order == kFirstAmbixOrder ? "" : ", ") + name;
            }
            ambixSets += "}},\n";
        }
        std::fprintf(out, "}  // namespace\n\nconst FilterSet kFilterSets[kFilterSetCount] = {\n%s};\n\n}  // namespace binaural\n",
                     sets.c_str());
        if (ambix) {
            std::fprintf(ambix,
                         "}  // namespace\n\nconst AmbixFilterSet kAmbixFilterSets[kAmbixFilterSetCount] = {\n%s};\n\n"
                         "}  // namespace binaural\n",
                         ambixSets.c_str());
            if (std::fclose(ambix) != 0) return 1;
        }
        return std::fclose(out) == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hrtfbake: %s\n", e.what());
        return 1;
    }
}
