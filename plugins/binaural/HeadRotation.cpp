#include "HeadRotation.h"

#include "PortableMath.h"

namespace binaural {

namespace {

constexpr double kRadiansPerDegree = 3.141592653589793 / 180.0;

using Matrix3 = double[3][3];

void multiply(const Matrix3& a, const Matrix3& b, Matrix3& out) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}

// A turn by `degrees` in the plane of axes a and b (a towards b for positive angles is
// undone: the field rotator's sense), the third axis kept.
void planeTurn(double degrees, int a, int b, Matrix3& out) {
    const double s = portable::sin(degrees * kRadiansPerDegree), c = portable::cos(degrees * kRadiansPerDegree);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = i == j ? 1.0 : 0.0;
    out[a][a] = c;
    out[a][b] = s;
    out[b][a] = -s;
    out[b][b] = c;
}

// The symmetric matrix A of a second-order channel h(u) = uᵀ A u.
void formOf(int channel, Matrix3& a) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[i][j] = 0.0;
    switch (channel) {
        case 0: a[0][0] = a[1][1] = -0.5, a[2][2] = 1.0; break;  // R
        case 1: a[0][2] = a[2][0] = 1.0; break;                  // S
        case 2: a[1][2] = a[2][1] = 1.0; break;                  // T
        case 3: a[0][0] = 1.0, a[1][1] = -1.0; break;            // U
        default: a[0][1] = a[1][0] = 1.0; break;                 // V
    }
}

}  // namespace

FieldTurn fieldTurnFor(double yawDegrees, double pitchDegrees, double rollDegrees) {
    Matrix3 yaw, pitch, roll, pitchYaw;
    planeTurn(yawDegrees, 0, 1, yaw);      // X towards Y undone
    planeTurn(pitchDegrees, 0, 2, pitch);  // X towards Z undone
    planeTurn(rollDegrees, 1, 2, roll);    // Y towards Z undone
    FieldTurn turn{};
    multiply(pitch, yaw, pitchYaw);
    multiply(roll, pitchYaw, turn.first);

    // A turned source direction M u gives channel c the value (M u)ᵀ A_c (M u) = uᵀ B u with
    // B = Mᵀ A_c M; B in the channels' forms: R = B_zz, S = B_xz, T = B_yz,
    // U = (B_xx − B_yy) / 2, V = B_xy.
    const Matrix3& m = turn.first;
    for (int c = 0; c < 5; ++c) {
        Matrix3 a, am, b;
        formOf(c, a);
        multiply(a, m, am);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) b[i][j] = m[0][i] * am[0][j] + m[1][i] * am[1][j] + m[2][i] * am[2][j];
        turn.second[c][0] = b[2][2];
        turn.second[c][1] = b[0][2];
        turn.second[c][2] = b[1][2];
        turn.second[c][3] = 0.5 * (b[0][0] - b[1][1]);
        turn.second[c][4] = b[0][1];
    }
    return turn;
}

}  // namespace binaural
