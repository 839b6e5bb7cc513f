// Opening a connection happens after every change in the program, so it must stay far below a
// millisecond: the raw key spares the key derivation a pass phrase would cost on each open.
#include "BenchVaults.h"
#include "Connection.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OpenConnection(benchmark::State& state) {
    const QString& path = bench::BenchVault(1000);
    for (auto _ : state) {
        vault::Connection db = vault::Connection::open(path);
        benchmark::DoNotOptimize(db.handle());
    }
}
BENCHMARK(BM_OpenConnection)->Unit(benchmark::kMicrosecond);

void BM_TrivialQuery(benchmark::State& state) {
    vault::Connection db = vault::Connection::open(bench::BenchVault(1000));
    vault::Statement st = db.prepare(QStringLiteral("select FIELD_COUNT from tabsys where ID=1"));
    for (auto _ : state) {
        st.step();
        benchmark::DoNotOptimize(st.text(0));
        st.reset();
    }
}
BENCHMARK(BM_TrivialQuery)->Unit(benchmark::kMicrosecond);

const bool rows =
    bench::AddRatioRow({"open a connection (absolute)", "BM_OpenConnection", "", 1.0}) &&
    bench::AddRatioRow(
        {"open a connection / one trivial query", "BM_OpenConnection", "BM_TrivialQuery", 0});

} // namespace
