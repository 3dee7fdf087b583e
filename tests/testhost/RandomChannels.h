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
