#pragma once

#include "bench/Budget.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Prints benchmarks as the console reporter does, keeps the counters of each, and at the end
// prints one table of the budget's rows: operation, size, median ratio over pairs with its
// range, target, whether the baseline is a floor (faster than the operation), and the verdict.
// Failed() tells whether any median missed its target.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<BudgetLine> budget) : budget_(std::move(budget)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;
    bool Failed() const { return failed_; }

private:
    std::vector<BudgetLine> budget_;
    std::map<std::string, std::map<std::string, double>> counters_;
    bool failed_ = false;
};

} // namespace bench
