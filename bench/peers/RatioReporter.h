// The console report, then a summary of the peer comparison: per pair the nanoseconds per
// frame of ours and the peer, settled and moving, their ratios, ours per output channel,
// and ours moving as a multiple of the glide step's latency. It comes twice: from the
// median of the repetitions, and from the fastest (on a shared machine other work only
// ever adds time, so the fastest repetition is the nearest to what the code itself takes).
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace peers {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void printSummary() const;

private:
    struct Samples {
        std::vector<double> nsPerFrame;
        double outputs = 0.0;
    };
    // Median or fastest of the repetitions; NaN when the case did not run.
    enum class Statistic { Median, Fastest };
    double statisticNs(const std::string& name, Statistic statistic) const;
    void printTable(Statistic statistic) const;
    double outputsOf(const std::string& name) const;

    std::map<std::string, Samples> samples_;
};

}  // namespace peers
