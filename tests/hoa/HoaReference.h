// Independent references for the higher-order tests: real spherical harmonics in AmbiX's
// conventions from the explicit Legendre polynomial sum (factorials, no recurrence) and the
// C library's trigonometry, in long double.
#pragma once

#include <cmath>
#include <vector>

namespace hoareference {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

inline long double factorial(int n) {
    long double f = 1.0L;
    for (int k = 2; k <= n; ++k) f *= k;
    return f;
}

inline long double binomial(int n, int k) { return factorial(n) / (factorial(k) * factorial(n - k)); }

// P(l, m)(t) without the Condon-Shortley phase: (1 − t²)^{m/2} d^m/dt^m of
// 2^{-l} Σ_k (−1)^k C(l, k) C(2l − 2k, l) t^{l − 2k}.
inline long double legendre(int l, int m, long double t) {
    long double sum = 0.0L;
    for (int k = 0; 2 * k <= l; ++k) {
        const int power = l - 2 * k;
        if (power < m) continue;
        const long double c = ((k % 2) ? -1.0L : 1.0L) * binomial(l, k) * binomial(2 * l - 2 * k, l);
        sum += c * factorial(power) / factorial(power - m) * std::pow(t, static_cast<long double>(power - m));
    }
    return std::pow(1.0L - t * t, m / 2.0L) * sum / std::pow(2.0L, static_cast<long double>(l));
}

// SN3D (or N3D) harmonic of degree l, index m at azimuth and elevation in radians.
inline double harmonic(int l, int m, double azimuthRad, double elevationRad, bool n3d = false) {
    const int am = m < 0 ? -m : m;
    const long double weight =
        std::sqrt((am == 0 ? 1.0L : 2.0L) * factorial(l - am) / factorial(l + am)) * (n3d ? std::sqrt(2.0L * l + 1.0L) : 1.0L);
    const long double p = legendre(l, am, std::sin(static_cast<long double>(elevationRad)));
    const long double trig = m >= 0 ? std::cos(am * static_cast<long double>(azimuthRad))
                                    : std::sin(am * static_cast<long double>(azimuthRad));
    return static_cast<double>(weight * p * trig);
}

// All 64 channels up to order 7 in ACN order.
inline std::vector<double> harmonics(double azimuthRad, double elevationRad, bool n3d = false) {
    std::vector<double> out;
    for (int l = 0; l <= 7; ++l)
        for (int m = -l; m <= l; ++m) out.push_back(harmonic(l, m, azimuthRad, elevationRad, n3d));
    return out;
}

struct Direction {
    double azimuthDeg;
    double elevationDeg;
};

// Directions on and off the axes, the poles among them.
inline const std::vector<Direction>& directions() {
    static const std::vector<Direction> table = {
        {0, 0},    {90, 0},     {-90, 0},  {180, 0},    {45, 30},   {-135, -60}, {0, 90},
        {0, -90},  {123, 89.9}, {10, -10}, {-170, 45},  {67.5, -89.9}, {33, 71},
    };
    return table;
}

inline void unitVector(const Direction& d, double (&v)[3]) {
    const double az = d.azimuthDeg * kDegree;
    const double el = d.elevationDeg * kDegree;
    v[0] = std::cos(az) * std::cos(el);
    v[1] = std::sin(az) * std::cos(el);
    v[2] = std::sin(el);
}

}  // namespace hoareference
