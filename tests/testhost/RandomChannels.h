// Test input: channels of samples drawn uniformly from [-1, 1) by a seeded generator, channel
// after channel, so a seed always gives the same signal.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace testhost {

// The tests' one noise source: samples uniform in [-1, 1) from a seeded generator, one after
// another, so a seed always gives the same sequence.
class RandomSamples {
public:
    explicit RandomSamples(unsigned seed) : random_(seed) {}
    float operator()() { return sample_(random_); }

private:
    std::mt19937 random_;
    std::uniform_real_distribution<float> sample_{-1.0f, 1.0f};
};

// Noise whose numbers are written here rather than left to the standard library: a 32-bit
// linear congruential generator, each step's top 24 bits a sample uniform in [-1, 1). The
// golden renders, render-tool inputs and benchmarks use it, so their signals are the same
// bits with every compiler and standard library.
class PortableSamples {
public:
    explicit PortableSamples(std::uint32_t seed) : state_(seed) {}
    float operator()() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// `channels` channels of `frames` samples of `sample` × `scale`, channel after channel.
template <typename Samples>
std::vector<std::vector<float>> channelsOf(Samples&& sample, std::size_t channels, std::size_t frames,
                                           float scale = 1.0f) {
    std::vector<std::vector<float>> out(channels, std::vector<float>(frames));
    for (auto& channel : out)
        for (auto& s : channel) s = sample() * scale;
    return out;
}

inline std::vector<std::vector<float>> randomChannels(unsigned seed, int channels, std::int32_t frames) {
    RandomSamples sample(seed);
    std::vector<std::vector<float>> out(static_cast<std::size_t>(channels),
                                        std::vector<float>(static_cast<std::size_t>(frames)));
    for (auto& channel : out)
        for (auto& s : channel) s = sample();
    return out;
}

// Pointers to the channels' first samples, as process calls take them.
inline std::vector<const float*> channelPointers(const std::vector<std::vector<float>>& channels) {
    std::vector<const float*> out;
    for (const auto& channel : channels) out.push_back(channel.data());
    return out;
}

}  // namespace testhost
