#include "SphericalHarmonics.h"

#include <cmath>

namespace hoa {

namespace {

// The recurrence's constants for m ≤ l ≤ 7, with Q(l, m) = √((l − m)! / (l + m)!) P(l, m) / cos^m:
//   Q(m, m)     = diagonal[m]            = Π_{k=1..m} √((2k − 1) / (2k))
//   Q(m + 1, m) = √(2m + 1) z Q(m, m)
//   Q(l, m)     = a(l, m) z Q(l − 1, m) − b(l, m) Q(l − 2, m)
//                 a = (2l − 1) / √(l² − m²),  b = √((l − 1)² − m²) / √(l² − m²)
struct Recurrence {
    double diagonal[kMaxOrder + 1];
    double first[kMaxOrder + 1];
    double a[kMaxOrder + 1][kMaxOrder + 1];
    double b[kMaxOrder + 1][kMaxOrder + 1];
    double n3d[kMaxOrder + 1];
    double sqrtTwo;
};

Recurrence makeRecurrence() {
    Recurrence r{};
    r.diagonal[0] = 1.0;
    for (int m = 1; m <= kMaxOrder; ++m) r.diagonal[m] = r.diagonal[m - 1] * std::sqrt((2.0 * m - 1.0) / (2.0 * m));
    for (int m = 0; m <= kMaxOrder; ++m) r.first[m] = std::sqrt(2.0 * m + 1.0);
    for (int l = 2; l <= kMaxOrder; ++l)
        for (int m = 0; m + 2 <= l; ++m) {
            const double root = std::sqrt(static_cast<double>(l * l - m * m));
            r.a[l][m] = (2.0 * l - 1.0) / root;
            r.b[l][m] = std::sqrt(static_cast<double>((l - 1) * (l - 1) - m * m)) / root;
        }
    for (int l = 0; l <= kMaxOrder; ++l) r.n3d[l] = std::sqrt(2.0 * l + 1.0);
    r.sqrtTwo = std::sqrt(2.0);
    return r;
}

const Recurrence kRecurrence = makeRecurrence();

}  // namespace

void evaluate(double x, double y, double z, int order, Normalisation normalisation, double (&out)[kMaxChannels]) {
    const Recurrence& r = kRecurrence;
    if (order < 0) order = 0;
    if (order > kMaxOrder) order = kMaxOrder;
    for (double& value : out) value = 0.0;

    // (x + i y)^m: the azimuth terms times cos^m(el).
    double re[kMaxOrder + 1], im[kMaxOrder + 1];
    re[0] = 1.0;
    im[0] = 0.0;
    for (int m = 1; m <= order; ++m) {
        re[m] = re[m - 1] * x - im[m - 1] * y;
        im[m] = re[m - 1] * y + im[m - 1] * x;
    }

    for (int m = 0; m <= order; ++m) {
        double older = 0.0;
        double old = r.diagonal[m];
        const double weight = m == 0 ? 1.0 : r.sqrtTwo;
        for (int l = m; l <= order; ++l) {
            double q;
            if (l == m) {
                q = old;
            } else if (l == m + 1) {
                q = r.first[m] * z * old;
                older = old;
                old = q;
            } else {
                q = r.a[l][m] * z * old - r.b[l][m] * older;
                older = old;
                old = q;
            }
            const double scale = normalisation == Normalisation::N3d ? weight * q * r.n3d[l] : weight * q;
            out[acn(l, m)] = scale * re[m];
            if (m > 0) out[acn(l, -m)] = scale * im[m];
        }
    }
}

}  // namespace hoa
