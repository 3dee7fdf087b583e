// Cost per sample frame of the B-format <-> AmbiX converter at second order, driven through
// its loaded library's processReplacing in blocks of 512 frames: steady in each direction,
// and with the direction flipped before every block, so every block is a crossfade.
//   build/linux-x86_64/bench/orva_bench --benchmark_filter=Convert
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TestHost.h"

namespace {

constexpr std::int32_t kBlock = 512;
constexpr std::int32_t kChannels = 9;
constexpr std::int32_t kDirection = 0;
constexpr int kSecondOrderToAmbix = 2, kSecondOrderToBFormat = 3;  // programs

class Converter {
public:
    explicit Converter(int program) : host_(testhost::pluginPath("orva_convert")) {
        host_.blockSize = kBlock;
        if (!host_.loaded() || !host_.instantiateAndStart()) return;
        host_.dispatch(effSetProgram, 0, program);
        std::uint32_t state = 7u;
        for (auto& channel : inputs_) {
            channel.resize(kBlock);
            for (float& sample : channel) {
                state = state * 1664525u + 1013904223u;
                sample = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
            }
            inputPtrs_.push_back(channel.data());
        }
        for (auto& channel : outputs_) {
            channel.resize(kBlock);
            outputPtrs_.push_back(channel.data());
        }
    }

    bool ready() const { return host_.effect() != nullptr; }
    void setDirection(float value) { host_.setParameter(kDirection, value); }

    void processBlock() {
        AEffect* e = host_.effect();
        e->processReplacing(e, inputPtrs_.data(), outputPtrs_.data(), kBlock);
        benchmark::DoNotOptimize(outputPtrs_[0][kBlock - 1]);
    }

private:
    testhost::TestHost host_;
    std::vector<std::vector<float>> inputs_{kChannels}, outputs_{kChannels};
    std::vector<float*> inputPtrs_, outputPtrs_;
};

// CPU time per sample frame (the machine's cores are shared, so not wall time).
void reportPerFrame(benchmark::State& state) {
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBlock,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void steady(benchmark::State& state, int program) {
    Converter converter(program);
    if (!converter.ready()) {
        state.SkipWithError("cannot load orva_convert");
        return;
    }
    converter.processBlock();
    for (auto _ : state) converter.processBlock();
    reportPerFrame(state);
}

void crossfading(benchmark::State& state) {
    Converter converter(kSecondOrderToAmbix);
    if (!converter.ready()) {
        state.SkipWithError("cannot load orva_convert");
        return;
    }
    converter.processBlock();
    float direction = 0.0f;
    for (auto _ : state) {
        direction = 1.0f - direction;
        converter.setDirection(direction);
        converter.processBlock();
    }
    reportPerFrame(state);
}

}  // namespace

BENCHMARK_CAPTURE(steady, Convert_SecondOrderToAmbix, kSecondOrderToAmbix);
BENCHMARK_CAPTURE(steady, Convert_SecondOrderToBFormat, kSecondOrderToBFormat);
BENCHMARK(crossfading)->Name("Convert_SecondOrderCrossfadeEveryBlock");
