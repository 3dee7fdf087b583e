#include "RatioReporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "HoaPeerPairs.h"
#include "KernelCases.h"
#include "PeerCases.h"
#include "PeerTable.h"

namespace peers {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
        const auto perFrame = run.counters.find(kPerFrameCounter);
        if (perFrame == run.counters.end()) continue;
        Samples& s = samples_[run.run_name.function_name];
        s.nsPerFrame.push_back(perFrame->second.value * 1e9);
        const auto outputs = run.counters.find(kOutputsCounter);
        if (outputs != run.counters.end()) s.outputs = outputs->second.value;
    }
}

double RatioReporter::statisticNs(const std::string& name, Statistic statistic) const {
    const auto found = samples_.find(name);
    if (found == samples_.end() || found->second.nsPerFrame.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> v = found->second.nsPerFrame;
    std::sort(v.begin(), v.end());
    if (statistic == Statistic::Fastest) return v.front();
    const std::size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2.0;
}

double RatioReporter::outputsOf(const std::string& name) const {
    const auto found = samples_.find(name);
    return found == samples_.end() ? 0.0 : found->second.outputs;
}

void RatioReporter::printSummary() const {
    printTable(Statistic::Median);
    printTable(Statistic::Fastest);
}

void RatioReporter::printTable(Statistic statistic) const {
    const auto ns = [&](const std::string& name) { return statisticNs(name, statistic); };
    std::printf("\n%s ns per frame; ratio = peer / ours; floor = one step of the recurrence: glide %.3f ns, "
                "filter tick %.3f ns\n",
                statistic == Statistic::Median ? "median" : "fastest repetition's", ns(kGlideStepCase),
                ns(kFilterTickCase));
    std::printf("%-14s %9s %9s %9s %9s %8s %8s %11s %13s %13s\n", "plug-in", "settled", "moving", "iem set.",
                "iem mov.", "ratio s", "ratio m", "ns/fr/out s", "moving/floor", "kernel/floor");
    for (const PeerPair& pair : peerPairs()) {
        const double oursSettled = ns(caseName(pair.name, Mode::Settled, Runner::Ours));
        const double oursMoving = ns(caseName(pair.name, Mode::Moving, Runner::Ours));
        const double peerSettled = ns(caseName(pair.name, Mode::Settled, Runner::Peer));
        const double peerMoving = ns(caseName(pair.name, Mode::Moving, Runner::Peer));
        const double outputs = outputsOf(caseName(pair.name, Mode::Settled, Runner::Ours));
        const double floorNs = pair.floorCase ? ns(pair.floorCase) : std::nan("");
        const char* kernelCase = kernelCaseOf(pair.name);
        const double kernelMultiple = kernelCase ? ns(kernelCase) / floorNs : std::nan("");
        std::printf("%-14s %9.3f %9.3f %9.3f %9.3f %8.2f %8.2f %11.3f %13.2f %13.2f   (%s)\n", pair.name, oursSettled,
                    oursMoving, peerSettled, peerMoving, peerSettled / oursSettled, peerMoving / oursMoving,
                    outputs > 0.0 ? oursSettled / outputs : std::nan(""), oursMoving / floorNs, kernelMultiple,
                    pair.peer.library);
    }
    std::printf("memory floors: 64 channels copied in and out %.3f ns per frame; 64 silent channels read %.3f\n",
                ns(kAmbixCopyCase), ns(kAmbixScanCase));
    std::printf("kernel: the glided kernel's moving blocks alone; one portable sine and cosine: %.3f ns per frame "
                "of a block\n",
                ns(kSineCosineCase));
    std::printf("the panner's settled operations alone, on registers: %.3f ns per frame; with exponent-scaled "
                "rounding and no range checks: %.3f\n",
                ns(kPannerOperationsCase), ns(kPannerScaledRoundingCase));
    std::printf("the filter's chained stages without gates, on fixed controls: %.3f ns per frame (%.2f ticks)\n",
                ns(kFilterChainedStagesCase), ns(kFilterChainedStagesCase) / ns(kFilterTickCase));
}

}  // namespace peers
