#include "ShRotation.h"

#include <cmath>

#include "PortableMath.h"

namespace hoa {

namespace {

// The recursion's weights u, v, w for degree l ≥ 2 and indices m, n (stored at m + l, n + l).
struct Weights {
    double u[kMaxOrder + 1][2 * kMaxOrder + 1][2 * kMaxOrder + 1];
    double v[kMaxOrder + 1][2 * kMaxOrder + 1][2 * kMaxOrder + 1];
    double w[kMaxOrder + 1][2 * kMaxOrder + 1][2 * kMaxOrder + 1];
};

Weights makeWeights() {
    Weights t{};
    for (int l = 2; l <= kMaxOrder; ++l)
        for (int m = -l; m <= l; ++m)
            for (int n = -l; n <= l; ++n) {
                const int am = m < 0 ? -m : m;
                const int an = n < 0 ? -n : n;
                const double zero = m == 0 ? 1.0 : 0.0;
                const double denominator = an == l ? (2.0 * l) * (2.0 * l - 1.0) : double(l + n) * double(l - n);
                t.u[l][m + l][n + l] = std::sqrt(double(l + m) * double(l - m) / denominator);
                t.v[l][m + l][n + l] =
                    0.5 * std::sqrt((1.0 + zero) * double(l + am - 1) * double(l + am) / denominator) * (1.0 - 2.0 * zero);
                t.w[l][m + l][n + l] = -0.5 * std::sqrt(double(l - am - 1) * double(l - am) / denominator) * (1.0 - zero);
            }
    return t;
}

const Weights kWeights = makeWeights();

// The degree-1 block in ACN order (y, z, x) indexed −1..1.
struct FirstDegree {
    double r[3][3];
    double operator()(int i, int j) const { return r[i + 1][j + 1]; }
};

// Degree l − 1's block indexed −(l − 1)..(l − 1).
struct Previous {
    const double* values;
    int degree;
    double operator()(int a, int b) const { return values[(a + degree) * (2 * degree + 1) + b + degree]; }
};

double termP(const FirstDegree& r1, const Previous& prev, int l, int i, int a, int b) {
    if (b == l) return r1(i, 1) * prev(a, l - 1) - r1(i, -1) * prev(a, -l + 1);
    if (b == -l) return r1(i, 1) * prev(a, -l + 1) + r1(i, -1) * prev(a, l - 1);
    return r1(i, 0) * prev(a, b);
}

}  // namespace

void rotationMatrix(double yawRad, double pitchRad, double rollRad, Sequence sequence, Matrix3& out) {
    const portable::SineCosine yaw = portable::sineCosine(yawRad);
    const portable::SineCosine pitch = portable::sineCosine(pitchRad);
    const portable::SineCosine roll = portable::sineCosine(rollRad);
    const Matrix3 z = {{yaw.cosine, -yaw.sine, 0.0}, {yaw.sine, yaw.cosine, 0.0}, {0.0, 0.0, 1.0}};
    const Matrix3 y = {{pitch.cosine, 0.0, pitch.sine}, {0.0, 1.0, 0.0}, {-pitch.sine, 0.0, pitch.cosine}};
    const Matrix3 x = {{1.0, 0.0, 0.0}, {0.0, roll.cosine, -roll.sine}, {0.0, roll.sine, roll.cosine}};
    const bool yawFirst = sequence == Sequence::YawPitchRoll;
    const Matrix3& left = yawFirst ? x : z;
    const Matrix3& right = yawFirst ? z : x;
    Matrix3 inner;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) inner[i][j] = y[i][0] * right[0][j] + y[i][1] * right[1][j] + y[i][2] * right[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = left[i][0] * inner[0][j] + left[i][1] * inner[1][j] + left[i][2] * inner[2][j];
}

void shRotationBlocks(const Matrix3& m, int order, double* blocks) {
    if (order < 0) return;
    blocks[0] = 1.0;
    if (order < 1) return;
    // ACN's first degree is (y, z, x): Cartesian axes 1, 2, 0.
    constexpr int kAxis[3] = {1, 2, 0};
    FirstDegree r1;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r1.r[i][j] = m[kAxis[i]][kAxis[j]];
    double* first = blocks + blockOffset(1);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) first[i * 3 + j] = r1.r[i][j];

    for (int l = 2; l <= order; ++l) {
        const Previous prev{blocks + blockOffset(l - 1), l - 1};
        double* block = blocks + blockOffset(l);
        for (int m_ = -l; m_ <= l; ++m_)
            for (int n = -l; n <= l; ++n) {
                const double u = kWeights.u[l][m_ + l][n + l];
                const double v = kWeights.v[l][m_ + l][n + l];
                const double w = kWeights.w[l][m_ + l][n + l];
                double sum = 0.0;
                if (u != 0.0) sum += u * termP(r1, prev, l, 0, m_, n);
                if (v != 0.0) {
                    double termV;
                    if (m_ == 0) {
                        termV = termP(r1, prev, l, 1, 1, n) + termP(r1, prev, l, -1, -1, n);
                    } else if (m_ > 0) {
                        const bool one = m_ == 1;
                        termV = termP(r1, prev, l, 1, m_ - 1, n) * (one ? std::sqrt(2.0) : 1.0);
                        if (!one) termV -= termP(r1, prev, l, -1, -m_ + 1, n);
                    } else {
                        const bool one = m_ == -1;
                        termV = termP(r1, prev, l, -1, -m_ - 1, n) * (one ? std::sqrt(2.0) : 1.0);
                        if (!one) termV += termP(r1, prev, l, 1, m_ + 1, n);
                    }
                    sum += v * termV;
                }
                if (w != 0.0) {
                    const double termW = m_ > 0 ? termP(r1, prev, l, 1, m_ + 1, n) + termP(r1, prev, l, -1, -m_ - 1, n)
                                                : termP(r1, prev, l, 1, m_ - 1, n) - termP(r1, prev, l, -1, -m_ + 1, n);
                    sum += w * termW;
                }
                block[(m_ + l) * (2 * l + 1) + n + l] = sum;
            }
    }
}

}  // namespace hoa
