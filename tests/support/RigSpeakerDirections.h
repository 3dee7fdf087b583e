// The directions the rig decoder's rigs are built for, in output order: azimuth in degrees
// anticlockwise from the front, elevation in degrees up. The tests of the rig tables and of
// the art drawn from them check against this one list.
#pragma once

#include <cmath>
#include <initializer_list>
#include <vector>

namespace rigspeakers {

struct Direction {
    double azimuthDeg, elevationDeg;
};

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
// The cube's corners stand atan(1/√2) above and below the horizon, the first dodecahedron's
// rings atan(1/2), and the second dodecahedron's pair beside the poles atan(2).
inline const double kCubeUp = std::atan(1.0 / std::sqrt(2.0)) * kDegreesPerRadian;
inline const double kDodecaUp = std::atan(0.5) * kDegreesPerRadian;
inline const double kDodecaSteep = std::atan(2.0) * kDegreesPerRadian;

inline std::vector<Direction> ring(std::initializer_list<double> azimuthsDeg) {
    std::vector<Direction> out;
    for (double a : azimuthsDeg) out.push_back({a, 0.0});
    return out;
}

// Rig 7 has no fixed directions (an empty list).
inline std::vector<Direction> forRig(int rig) {
    switch (rig) {
        case 0: return ring({90, -90});
        case 1: return ring({45, -45, -135, 135});
        case 2: return ring({36, 108, 180, -108, -36});
        case 3: return ring({30, 90, 150, -150, -90, -30});
        case 4: return ring({22.5, 67.5, 112.5, 157.5, -157.5, -112.5, -67.5, -22.5});
        case 5: return ring({0, 45, 90, 135, 180, -135, -90, -45});
        case 6: return ring({30, 0, -30, 120, -120});
        case 8:
            return {{45, -kCubeUp}, {-45, -kCubeUp}, {-135, -kCubeUp}, {135, -kCubeUp},
                    {45, kCubeUp},  {-45, kCubeUp},  {-135, kCubeUp},  {135, kCubeUp}};
        case 9:
            return {{0, 90},           {0, -90},          {36, kDodecaUp},  {-144, -kDodecaUp},
                    {-36, kDodecaUp},  {144, -kDodecaUp}, {108, kDodecaUp}, {-72, -kDodecaUp},
                    {-108, kDodecaUp}, {72, -kDodecaUp},  {180, kDodecaUp}, {0, -kDodecaUp}};
        case 10:
            return {{0, 0},          {180, 0},        {0, -kDodecaSteep}, {180, kDodecaSteep},
                    {62.27, -16.04}, {-117.73, 16.04}, {-62.27, -16.04},  {117.73, 16.04},
                    {49.61, 46.36},  {-130.39, -46.36}, {-49.61, 46.36},  {130.39, -46.36}};
        default: return {};
    }
}

}  // namespace rigspeakers
