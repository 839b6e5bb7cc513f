#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// One row of the summary: the median of `operation` divided by the median of `baseline`, both
// measured in the same run, against a target ratio. With an empty baseline the row states the
// operation's absolute median in milliseconds against a target in milliseconds.
struct RatioRow {
    std::string label;
    std::string operation;
    std::string baseline;
    double target; // 0: shown for information, no target
};

// The baseline of a row whose benchmark runs operation and baseline in turn itself and reports
// the median of the pairs' ratios as its counter "pair_ratio".
inline const std::string kPairedBaseline = "(paired in the benchmark)";

// Registers a row; benchmark files call it from a static initialiser.
bool AddRatioRow(RatioRow row);

// Prints benchmarks as the console reporter does, keeps every median, and at the end prints
// the summary table. Exit status: Failed() tells whether any target was missed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;
    bool Failed() const { return failed_; }

private:
    std::map<std::string, double> mediansMs_;
    std::map<std::string, double> pairRatios_;
    bool failed_ = false;
};

} // namespace bench
