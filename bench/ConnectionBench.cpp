// Opening a connection happens after every change in the program, so it must stay far below a
// millisecond: the raw key spares the key derivation a pass phrase would cost on each open.
#include "bench/BenchVaults.h"
#include "bench/PairedRun.h"
#include "vault/Connection.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OpenConnection(benchmark::State& state) {
    const QString& path = bench::BenchVault(int(state.range(0)));
    bench::RunAlone(state, [&] {
        vault::Connection db = vault::Connection::open(path);
        benchmark::DoNotOptimize(db.handle());
    });
}
BENCHMARK(BM_OpenConnection)->Arg(1000)->Apply([](benchmark::internal::Benchmark* b) {
    bench::UsePairs(b, 101);
});

} // namespace
