// The binaural monitor through its loaded library, as the tests drive it: plane-wave
// impulses from a direction rendered to the two ears at a chosen order and head turn.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "AmbisonicReference.h"
#include "TestHost.h"

namespace binauraltest {

enum Param { kOrder, kYaw, kPitch, kRoll, kGain };
constexpr float kFirstOrder = 0.0f, kSecondOrder = 1.0f;

// Host values of the angle parameters: yaw and roll −180 to 180 degrees, pitch −90 to 90.
inline float turnValue(double degrees) { return static_cast<float>((degrees + 180.0) / 360.0); }
inline float tiltValue(double degrees) { return static_cast<float>((degrees + 90.0) / 180.0); }

struct Ears {
    std::vector<float> left, right;
};

class Monitor {
public:
    explicit Monitor(float order, float sampleRate = 48000.0f) : host_(testhost::pluginPath("orva_binaural")) {
        host_.sampleRate = sampleRate;
        ok_ = host_.loaded() && host_.instantiateAndStart();
        if (ok_) host_.setParameter(kOrder, order);
    }
    bool ok() const { return ok_; }
    testhost::TestHost& host() { return host_; }

    // `frames` frames of a plane wave from the direction whose signal is `signal`.
    Ears render(double azimuth, double elevation, const std::vector<float>& signal,
                testhost::ProcessMode mode = testhost::ProcessMode::Replacing, std::int32_t block = 512) {
        const std::array<double, 9> gains = reference::bFormat(azimuth, elevation);
        std::vector<std::vector<float>> in(9);
        for (int c = 0; c < 9; ++c)
            for (float s : signal) in[std::size_t(c)].push_back(static_cast<float>(gains[std::size_t(c)] * s));
        const testhost::BlockResult out = host_.runSignal(mode, in, std::int32_t(signal.size()), block);
        return {out.outputs.at(0), out.outputs.at(1)};
    }
    // The ears' impulse responses to a plane wave from a direction, `frames` long.
    Ears impulse(double azimuth, double elevation, std::size_t frames = 512) {
        std::vector<float> signal(frames, 0.0f);
        signal[0] = 1.0f;
        return render(azimuth, elevation, signal);
    }

private:
    testhost::TestHost host_;
    bool ok_ = false;
};

}  // namespace binauraltest
