// orva_encoder and orva_rotator loaded as a host loads them: host values for angles and
// orders, and signals run through in blocks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "HoaReference.h"
#include "TestHost.h"

namespace hoatest {

using Channels = std::vector<std::vector<float>>;
using Settings = std::vector<std::pair<std::int32_t, float>>;

// Parameter indices (the plug-ins' tables).
enum EncoderParam { kEncOrder, kEncAzimuth, kEncElevation, kEncWidth, kEncRoll, kEncGain, kEncNormalisation, kEncInput };
enum RotatorParam { kRotOrder, kRotYaw, kRotPitch, kRotRoll, kRotSequence };

inline float orderValue(int order) { return static_cast<float>(order - 1) / 6.0f; }
inline float turnValue(double degrees) { return static_cast<float>((degrees + 180.0) / 360.0); }
inline float tiltValue(double degrees) { return static_cast<float>((degrees + 90.0) / 180.0); }
inline float widthValue(double degrees) { return static_cast<float>(degrees / 180.0); }
// The angles the plug-ins work with for those host values.
inline double turnOf(float value) { return 360.0 * value - 180.0; }
inline double tiltOf(float value) { return 180.0 * value - 90.0; }
inline double gainOf(float value) { return std::pow(10.0, (60.0 * value - 48.0) / 20.0); }

inline Channels constant(int channels, std::int32_t frames, std::vector<float> values) {
    Channels out(std::size_t(channels), std::vector<float>(std::size_t(frames), 0.0f));
    for (std::size_t c = 0; c < values.size() && c < out.size(); ++c) out[c].assign(std::size_t(frames), values[c]);
    return out;
}

inline Channels noise(int channels, std::int32_t frames, std::uint32_t seed) {
    Channels out(static_cast<std::size_t>(channels));
    for (auto& channel : out)
        for (std::int32_t i = 0; i < frames; ++i) {
            seed = seed * 1664525u + 1013904223u;
            channel.push_back(float(seed >> 8) / float(1u << 23) - 1.0f);
        }
    return out;
}

class Loaded {
public:
    // A library of this build by name, or any library by its path.
    explicit Loaded(const std::string& name, const Settings& settings = {}, float sampleRate = 48000.0f)
        : host(name.find('/') == std::string::npos ? testhost::pluginPath(name) : name) {
        host.sampleRate = sampleRate;
        host.recordCalls = false;
        if (host.loaded()) host.instantiateAndStart();
        for (const auto& [index, value] : settings) host.setParameter(index, value);
    }
    bool ready() const { return host.effect() != nullptr; }
    Channels run(const Channels& in, std::int32_t block = 512) {
        const std::int32_t frames = std::int32_t(in.empty() ? 0 : in[0].size());
        return host.runSignal(testhost::ProcessMode::Replacing, in, frames, block).outputs;
    }
    testhost::TestHost host;
};

// The harmonics (SN3D) of the direction a 3 × 3 matrix turns (azimuth, elevation) to.
inline std::vector<double> turnedHarmonics(const double (&m)[3][3], double azimuthDeg, double elevationDeg) {
    double v[3];
    hoareference::unitVector({azimuthDeg, elevationDeg}, v);
    double t[3];
    for (int i = 0; i < 3; ++i) t[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    const double el = std::asin(std::fmax(-1.0, std::fmin(1.0, t[2])));
    const double az = std::atan2(t[1], t[0]);
    return hoareference::harmonics(az, el);
}

// Rotations as the rotator documents them: yaw about z, pitch about y, roll about x, each
// right-handed; yaw-pitch-roll applies yaw first.
inline void turnMatrix(double yawDeg, double pitchDeg, double rollDeg, bool yawFirst, double (&out)[3][3]) {
    using hoareference::kDegree;
    const double cy = std::cos(yawDeg * kDegree), sy = std::sin(yawDeg * kDegree);
    const double cp = std::cos(pitchDeg * kDegree), sp = std::sin(pitchDeg * kDegree);
    const double cr = std::cos(rollDeg * kDegree), sr = std::sin(rollDeg * kDegree);
    const double z[3][3] = {{cy, -sy, 0}, {sy, cy, 0}, {0, 0, 1}};
    const double y[3][3] = {{cp, 0, sp}, {0, 1, 0}, {-sp, 0, cp}};
    const double x[3][3] = {{1, 0, 0}, {0, cr, -sr}, {0, sr, cr}};
    const auto& first = yawFirst ? z : x;
    const auto& last = yawFirst ? x : z;
    double inner[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) inner[i][j] = y[i][0] * first[0][j] + y[i][1] * first[1][j] + y[i][2] * first[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = last[i][0] * inner[0][j] + last[i][1] * inner[1][j] + last[i][2] * inner[2][j];
}

}  // namespace hoatest
