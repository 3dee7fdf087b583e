// Plane-wave encodings written independently of the converter: the suite's second-order
// B-format by its formulas, and AmbiX from the general real spherical harmonics in SN3D
// (associated Legendre functions without the Condon–Shortley phase, by their recurrence).
#pragma once

#include <array>
#include <cmath>

namespace reference {

constexpr double kPi = 3.14159265358979323846;

inline double radians(double degrees) { return degrees * kPi / 180.0; }

// W X Y Z R S T U V of a unit plane wave from azimuth and elevation (degrees).
inline std::array<double, 9> bFormat(double azimuthDeg, double elevationDeg) {
    const double a = radians(azimuthDeg), e = radians(elevationDeg);
    const double ce = std::cos(e), se = std::sin(e);
    return {1.0 / std::sqrt(2.0),
            std::cos(a) * ce,
            std::sin(a) * ce,
            se,
            (3.0 * se * se - 1.0) / 2.0,
            std::cos(a) * std::sin(2.0 * e),
            std::sin(a) * std::sin(2.0 * e),
            std::cos(2.0 * a) * ce * ce,
            std::sin(2.0 * a) * ce * ce};
}

inline double factorial(int n) { return n <= 1 ? 1.0 : n * factorial(n - 1); }

// P(l, m)(x) for 0 ≤ m ≤ l, without the Condon–Shortley phase.
inline double legendre(int l, int m, double x) {
    double pmm = 1.0;  // P(m, m) = (2m − 1)!! (1 − x²)^(m/2)
    for (int i = 1; i <= m; ++i) pmm *= (2.0 * i - 1.0) * std::sqrt(1.0 - x * x);
    if (l == m) return pmm;
    double previous = pmm, current = x * (2.0 * m + 1.0) * pmm;  // P(m + 1, m)
    for (int n = m + 2; n <= l; ++n) {
        const double next = ((2.0 * n - 1.0) * x * current - (n + m - 1.0) * previous) / (n - m);
        previous = current;
        current = next;
    }
    return current;
}

// ACN 0 to 8 of a unit plane wave in SN3D.
inline std::array<double, 9> ambix(double azimuthDeg, double elevationDeg) {
    const double a = radians(azimuthDeg), x = std::sin(radians(elevationDeg));
    std::array<double, 9> out{};
    for (int l = 0; l <= 2; ++l)
        for (int m = -l; m <= l; ++m) {
            const int am = m < 0 ? -m : m;
            const double n = std::sqrt((am == 0 ? 1.0 : 2.0) * factorial(l - am) / factorial(l + am));
            const double azimuthal = m >= 0 ? std::cos(am * a) : std::sin(am * a);
            out[static_cast<std::size_t>(l * l + l + m)] = n * legendre(l, am, x) * azimuthal;
        }
    return out;
}

}  // namespace reference
