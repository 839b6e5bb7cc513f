#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

// Measures an operation against its baseline by pairs: every iteration of the benchmark runs
// both once, in an order that alternates from pair to pair, so that whatever the machine does
// meanwhile falls on both alike. The ratio is taken within each pair; the run reports the
// median ratio and its range as counters ("ratio", "ratio_min", "ratio_max"), and the medians
// of both times ("op_ms", "base_ms"). `prepare` runs untimed before each of the two.
// Register with UsePairs.
void RunPairs(benchmark::State& state, const std::function<void()>& operation,
              const std::function<void()>& baseline, const std::function<void()>& prepare = {});

// An operation on its own: reports the median of its times as "op_ms".
void RunAlone(benchmark::State& state, const std::function<void()>& operation,
              const std::function<void()>& prepare = {});

// Fixes the number of pairs (or runs) and has the reported time be the operation's own.
benchmark::internal::Benchmark* UsePairs(benchmark::internal::Benchmark* b, int pairs);

// Pairs enough for a stable median without a run taking minutes: fewer for larger vaults.
int PairsFor(int items);

} // namespace bench
