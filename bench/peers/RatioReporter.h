// The console report, then a summary of the peer comparison: per pair the median
// nanoseconds per frame of ours and the peer, settled and moving, their ratios, ours per
// output channel, and ours moving as a multiple of the glide step's latency.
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
    // Median of the repetitions; NaN when the case did not run.
    double medianNs(const std::string& name) const;
    double outputsOf(const std::string& name) const;

    std::map<std::string, Samples> samples_;
};

}  // namespace peers
