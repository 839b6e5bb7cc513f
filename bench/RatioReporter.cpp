#include "RatioReporter.h"

#include <cstdio>

namespace bench {

namespace {

std::vector<RatioRow>& rows() {
    static std::vector<RatioRow> all;
    return all;
}

double toMs(double value, benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kNanosecond:
        return value / 1e6;
    case benchmark::kMicrosecond:
        return value / 1e3;
    case benchmark::kMillisecond:
        return value;
    case benchmark::kSecond:
        return value * 1e3;
    }
    return value;
}

} // namespace

bool AddRatioRow(RatioRow row) {
    rows().push_back(std::move(row));
    return true;
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions the median aggregate counts; a single run stands for itself.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
            continue;
        std::string name = run.run_name.str();
        mediansMs_[name] = toMs(run.GetAdjustedRealTime(), run.time_unit);
        if (auto ratio = run.counters.find("pair_ratio"); ratio != run.counters.end())
            pairRatios_[name] = ratio->second.value;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-58s %12s %12s %8s %8s\n", "operation (median)", "ms", "baseline ms", "ratio",
                "target");
    for (const RatioRow& row : rows()) {
        auto op = mediansMs_.find(row.operation);
        if (op == mediansMs_.end())
            continue; // filtered out of this run
        if (row.baseline.empty()) {
            const bool ok = op->second <= row.target;
            failed_ |= !ok;
            std::printf("%-58s %12.4f %12s %8s %6.2fms %s\n", row.label.c_str(), op->second, "-",
                        "-", row.target, ok ? "ok" : "MISSED");
            continue;
        }
        if (row.baseline == kPairedBaseline) {
            auto ratio = pairRatios_.find(row.operation);
            if (ratio == pairRatios_.end())
                continue;
            const bool ok = ratio->second <= row.target;
            failed_ |= !ok;
            std::printf("%-58s %12.4f %12s %7.2fx %7.2fx %s\n", row.label.c_str(), op->second,
                        "paired", ratio->second, row.target, ok ? "ok" : "MISSED");
            continue;
        }
        auto base = mediansMs_.find(row.baseline);
        if (base == mediansMs_.end() || base->second <= 0)
            continue;
        const double ratio = op->second / base->second;
        if (row.target <= 0) { // for information only
            std::printf("%-58s %12.4f %12.4f %7.2fx %8s\n", row.label.c_str(), op->second,
                        base->second, ratio, "-");
            continue;
        }
        const bool ok = ratio <= row.target;
        failed_ |= !ok;
        std::printf("%-58s %12.4f %12.4f %7.2fx %7.2fx %s\n", row.label.c_str(), op->second,
                    base->second, ratio, row.target, ok ? "ok" : "MISSED");
    }
}

} // namespace bench
