// Per-frame cost of every deliverable through its CLAP build against its VST 2 build in the
// same run: blocks of 512 frames of noise, the CLAP side with one parameter event per block
// (as a host playing automation sends), the VST 2 side with the same setParameter call.
// The CLAP case also counts heap allocations per block (the adapter must make none).
//   build/linux-x86_64/bench/orva_bench --benchmark_filter=Clap
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCount.h"
#include "BlockBuffers.h"
#include "ClapTestHost.h"

namespace {

using bench::Buffers;
using bench::kBlock;

void processVst2(benchmark::State& state, const std::string& name) {
    testhost::TestHost host(testhost::pluginPath(name));
    AEffect* effect = host.loaded() ? host.instantiateAndStart() : nullptr;
    if (!effect) return state.SkipWithError("cannot load the VST 2 build");
    host.recordCalls = false;
    Buffers buffers(std::uint32_t(effect->numInputs), std::uint32_t(effect->numOutputs));
    float value = 0.0f;
    for (auto _ : state) {
        value = value > 0.99f ? 0.0f : value + 0.01f;
        if (effect->numParams > 0) effect->setParameter(effect, 0, value);
        effect->processReplacing(effect, buffers.inPointers.data(), buffers.outPointers.data(), kBlock);
        benchmark::DoNotOptimize(buffers.out[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

void processClap(benchmark::State& state, const std::string& name) {
    claphost::Bundle bundle(claphost::bundlePath(name));
    if (!bundle.ok()) return state.SkipWithError("cannot load the CLAP build");
    claphost::Instance instance(bundle);
    if (!instance.ok() || !instance.activateAndStart(48000.0, kBlock)) return state.SkipWithError("cannot start it");
    Buffers buffers(instance.channels(true), instance.channels(false));
    clap::AudioBuffer in{buffers.inPointers.data(), nullptr, std::uint32_t(buffers.in.size()), 0, 0};
    clap::AudioBuffer out{buffers.outPointers.data(), nullptr, std::uint32_t(buffers.out.size()), 0, 0};
    claphost::ParameterEvents events;
    const bool hasParameters = instance.params().count(instance.plugin()) > 0;
    if (hasParameters) events.add(0, 0.0);
    const clap::OutputEvents none{nullptr, [](const clap::OutputEvents*, const clap::EventHeader*) { return true; }};
    clap::Process process{};
    process.framesCount = kBlock;
    process.audioInputs = &in;
    process.audioOutputs = &out;
    process.audioInputsCount = buffers.in.empty() ? 0 : 1;
    process.audioOutputsCount = buffers.out.empty() ? 0 : 1;
    process.inEvents = events.list();
    process.outEvents = &none;
    const clap::Plugin* plugin = instance.plugin();
    const long allocationsBefore = allocationCount();
    float value = 0.0f;
    for (auto _ : state) {
        value = value > 0.99f ? 0.0f : value + 0.01f;
        if (hasParameters) events.setValue(0, value);
        plugin->process(plugin, &process);
        benchmark::DoNotOptimize(buffers.out[0][0]);
    }
    state.counters["allocs_per_block"] =
        benchmark::Counter(double(allocationCount() - allocationsBefore) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kBlock);
}

// One VST 2 and one CLAP case per CLAP deliverable the build makes.
const bool registered = [] {
    for (const std::string& name : claphost::bundleNames()) {
        benchmark::RegisterBenchmark(("BM_ProcessVst2/" + name).c_str(), processVst2, name);
        benchmark::RegisterBenchmark(("BM_ProcessClap/" + name).c_str(), processClap, name);
    }
    return true;
}();

}  // namespace
