// Per-frame cost of every deliverable through its VST 3 build, beside the VST 2 cases of
// clap_bench.cpp in the same run (BM_ProcessVst2/<name>): blocks of 512 frames of noise,
// the VST 3 side with one parameter change per block (as a host playing automation sends),
// the VST 2 side with the same setParameter call. The VST 3 case also counts heap
// allocations per block (the adapter must make none).
//   build/linux-x86_64/bench/orva_bench --benchmark_filter='Vst2|Vst3'
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCount.h"
#include "BlockBuffers.h"
#include "Vst3TestHost.h"

namespace {

using bench::Buffers;
using bench::kBlock;
using namespace vst3;

// One parameter change whose value the loop moves; no allocation while it runs.
class OneChange final : public IParameterChanges, public IParamValueQueue {
public:
    double value = 0.0;
    tresult ORVA_VST3_CALL queryInterface(const TUID, void** object) override {
        if (object) *object = nullptr;
        return kNoInterface;
    }
    uint32 ORVA_VST3_CALL addRef() override { return 1; }
    uint32 ORVA_VST3_CALL release() override { return 1; }
    int32 ORVA_VST3_CALL getParameterCount() override { return 1; }
    IParamValueQueue* ORVA_VST3_CALL getParameterData(int32 index) override { return index == 0 ? this : nullptr; }
    IParamValueQueue* ORVA_VST3_CALL addParameterData(const ParamID&, int32&) override { return nullptr; }
    ParamID ORVA_VST3_CALL getParameterId() override { return 0; }
    int32 ORVA_VST3_CALL getPointCount() override { return 1; }
    tresult ORVA_VST3_CALL getPoint(int32, int32& offset, ParamValue& point) override {
        offset = 0;
        point = value;
        return kResultOk;
    }
    tresult ORVA_VST3_CALL addPoint(int32, ParamValue, int32&) override { return kResultFalse; }
};

void processVst3(benchmark::State& state, const std::string& name) {
    vst3host::Module module(vst3host::binaryPath(name));
    if (!module.ok()) return state.SkipWithError("cannot load the VST 3 build");
    vst3host::Instance instance(module);
    if (!instance.ok() || !instance.activateAndStart(48000.0, int32(kBlock))) return state.SkipWithError("cannot start it");
    Buffers buffers(std::uint32_t(instance.channels(kInput)), std::uint32_t(instance.channels(kOutput)));
    AudioBusBuffers in{};
    in.numChannels = int32(buffers.in.size());
    in.channelBuffers32 = buffers.inPointers.data();
    AudioBusBuffers out{};
    out.numChannels = int32(buffers.out.size());
    out.channelBuffers32 = buffers.outPointers.data();
    OneChange change;
    ProcessData data{};
    data.symbolicSampleSize = kSample32;
    data.numSamples = int32(kBlock);
    data.numInputs = buffers.in.empty() ? 0 : 1;
    data.numOutputs = buffers.out.empty() ? 0 : 1;
    data.inputs = &in;
    data.outputs = &out;
    data.inputParameterChanges = instance.controller().getParameterCount() > 0 ? &change : nullptr;
    IAudioProcessor& processor = instance.processor();
    const long allocationsBefore = allocationCount();
    for (auto _ : state) {
        change.value = change.value > 0.99 ? 0.0 : change.value + 0.01;
        processor.process(data);
        benchmark::DoNotOptimize(buffers.out[0][0]);
    }
    state.counters["allocs_per_block"] =
        benchmark::Counter(double(allocationCount() - allocationsBefore) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kBlock);
}

const bool registered = [] {
    for (const std::string& name : vst3host::bundleNames())
        benchmark::RegisterBenchmark(("BM_ProcessVst3/" + name).c_str(), processVst3, name);
    return true;
}();

}  // namespace
