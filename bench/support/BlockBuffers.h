// Audio buffers for one block of the format benchmarks: inputs of a steady value, outputs,
// and the channel pointer arrays the process calls take.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

constexpr std::uint32_t kBlock = 512;

struct Buffers {
    Buffers(std::uint32_t inputs, std::uint32_t outputs)
        : in(inputs, std::vector<float>(kBlock, 0.1f)), out(outputs, std::vector<float>(kBlock)) {
        for (auto& channel : in) inPointers.push_back(channel.data());
        for (auto& channel : out) outPointers.push_back(channel.data());
    }
    std::vector<std::vector<float>> in, out;
    std::vector<float*> inPointers, outPointers;
};

}  // namespace bench
