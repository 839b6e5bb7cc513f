/*
 * Extends the console reporter: besides its usual output, it keeps each benchmark's counters by
 * name and prints the budget table in Finalize. ReportRuns must have collected the runs before
 * Finalize reads them. Budget lines whose benchmark did not run are left out, and when none ran,
 * no table is printed. failed_ accumulates over all the rows.
 */
#include "bench/RatioReporter.h"

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

// Builds a name such as "BM_Unlock/1000", the same form as a budget line's benchmark field.
std::string nameOf(const benchmark::BenchmarkReporter::Run& run) {
    const auto& n = run.run_name;
    return n.args.empty() ? n.function_name : n.function_name + "/" + n.args;
}

// The result is cut to 63 characters by snprintf.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregate rows are skipped, so only the counters of the runs themselves are kept; a
        // later run with the same name overwrites them key by key.
        if (run.run_type == Run::RT_Aggregate)
            continue;
        auto& kept = counters_[nameOf(run)];
        for (const auto& [key, counter] : run.counters)
            kept[key] = counter.value;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    const bool anyRan = std::any_of(budget_.begin(), budget_.end(), [this](const BudgetLine& l) {
        return counters_.count(l.benchmark) != 0;
    });
    if (!anyRan)
        return; // none of the budget's operations in this run
    std::printf("\n%-52s %7s %9s %17s %8s %6s %s\n", "operation", "size", "ratio", "range",
                "target", "floor", "");
    for (const BudgetLine& line : budget_) {
        const auto found = counters_.find(line.benchmark);
        if (found == counters_.end())
            continue; // filtered out of this run
        const auto& c = found->second;
        // A missing counter reads as 0.
        const auto value = [&c](const char* key) {
            const auto it = c.find(key);
            return it == c.end() ? 0.0 : it->second;
        };
        std::string measured, range, target, floor;
        bool ok = false;
        // Absolute target: the median operation time passes if it is at most the target in ms.
        if (line.absolute) {
            const double ms = value("op_ms");
            measured = format("%.2fms", ms);
            range = format("%.2f", value("op_ms_min")) + format("-%.2fms", value("op_ms_max"));
            target = format("%.0fms", line.target);
            floor = "-";
            ok = ms <= line.target;
        } else {
            const double ratio = value("ratio");
            measured = format("%.2fx", ratio);
            range = format("%.2f", value("ratio_min")) + format("-%.2fx", value("ratio_max"));
            target = format("%.2fx", line.target);
            // "yes" when the baseline's median is below the operation's.
            floor = value("base_ms") < value("op_ms") ? "yes" : "NO";
            // A ratio of 0, from a missing counter or a zero baseline, fails. For example, 1.4
            // against a 1.5x target is ok.
            ok = ratio > 0 && ratio <= line.target;
        }
        failed_ |= !ok;
        std::printf("%-52s %7s %9s %17s %8s %6s %s\n", line.operation.c_str(),
                    SizeOf(line.benchmark).c_str(), measured.c_str(), range.c_str(), target.c_str(),
                    floor.c_str(), ok ? "ok" : "MISSED");
    }
    // Flushed so that the table appears before any later output.
    std::fflush(stdout);
}

} // namespace bench
