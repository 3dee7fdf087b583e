// Our libraries against their nearest IEM plug-ins in one process run, settled and with a
// parameter moving at every block, and the glide step's latency; a summary of ratios at
// the end. Repeat for medians and the fastest repetition on a shared machine:
//   build/linux-x86_64/bench/orva_peer_bench --benchmark_repetitions=9 --benchmark_min_time=0.2
#include <benchmark/benchmark.h>

#include "KernelCases.h"
#include "PeerCases.h"
#include "RatioReporter.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    peers::registerCases();
    peers::registerKernelCases();
    peers::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
