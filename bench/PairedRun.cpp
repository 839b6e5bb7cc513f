/*
 * Times an operation against its baseline and turns the times into Google Benchmark counters.
 * RunPairs and RunAlone time through timedMs, which runs prepare before starting the clock, and
 * summarise the times with median. UsePairs sets the fixed iteration count and manual time that
 * their SetIterationTime calls depend on; PairsFor picks that count from the vault size.
 */
#include "bench/PairedRun.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// prepare stays outside the timing, and an empty function is skipped.
double timedMs(const std::function<void()>& work, const std::function<void()>& prepare) {
    if (prepare)
        prepare();
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// An even count averages the two middle values: {1, 2, 3, 4} gives 2.5. An empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace

void RunPairs(benchmark::State& state, const std::function<void()>& operation,
              const std::function<void()>& baseline, const std::function<void()>& prepare) {
    // One untimed pair first: caches, lazily built tables and the allocator settle.
    timedMs(operation, prepare);
    timedMs(baseline, prepare);
    std::vector<double> ops, bases, ratios;
    // Pair 1 runs the operation first, pair 2 the baseline first, and so on.
    bool operationFirst = true;
    for (auto _ : state) {
        double op = 0, base = 0;
        if (operationFirst) {
            op = timedMs(operation, prepare);
            base = timedMs(baseline, prepare);
        } else {
            base = timedMs(baseline, prepare);
            op = timedMs(operation, prepare);
        }
        operationFirst = !operationFirst;
        // The iteration's reported time is the operation's, converted from ms to seconds.
        state.SetIterationTime(op / 1000.0);
        ops.push_back(op);
        bases.push_back(base);
        // A zero baseline gives a ratio of 0 instead of a division by zero; the reporter counts a
        // ratio of 0 as a miss.
        ratios.push_back(base > 0 ? op / base : 0);
    }
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["op_ms"] = median(ops);
    state.counters["op_ms_min"] = *std::min_element(ops.begin(), ops.end());
    state.counters["op_ms_max"] = *std::max_element(ops.begin(), ops.end());
    state.counters["base_ms"] = median(bases);
}

void RunAlone(benchmark::State& state, const std::function<void()>& operation,
              const std::function<void()>& prepare) {
    // An untimed warm-up run, as in RunPairs.
    timedMs(operation, prepare);
    std::vector<double> ops;
    for (auto _ : state) {
        const double op = timedMs(operation, prepare);
        state.SetIterationTime(op / 1000.0);
        ops.push_back(op);
    }
    state.counters["op_ms"] = median(ops);
    state.counters["op_ms_min"] = *std::min_element(ops.begin(), ops.end());
    state.counters["op_ms_max"] = *std::max_element(ops.begin(), ops.end());
}

benchmark::internal::Benchmark* UsePairs(benchmark::internal::Benchmark* b, int pairs) {
    // One repetition, so the counters come from a single series of pairs.
    return b->UseManualTime()->Iterations(pairs)->Repetitions(1)->Unit(benchmark::kMillisecond);
}

// For example, 10,000 items give 21 pairs and 50,000 items give 11.
int PairsFor(int items) {
    if (items <= 1000)
        return 31;
    if (items <= 10000)
        return 21;
    return 11;
}

} // namespace bench
