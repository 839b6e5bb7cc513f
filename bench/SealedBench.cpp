// The sealed form against the open form of the same vault: each iteration runs the operation
// on both, alternating which goes first, and the ratio is taken pair by pair (its median is the
// "ratio" counter). The unlock's key derivation is reported in ms beside its cost parameters.
#include "app/tools/ExportToText.h"
#include "app/tools/ItemSearch.h"
#include "bench/BenchVaults.h"
#include "vault/GroupTree.h"
#include "vault/SealedVault.h"
#include "vault/Sealing.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

const QString kPassword = QStringLiteral("468");

// The benchmark vault of `items` items sealed, copied once per run.
struct SealedCopy {
    QTemporaryDir dir;
    QString path;
    vault::FieldKeys keys;
};

SealedCopy& sealedVault(int items) {
    static std::map<int, std::unique_ptr<SealedCopy>> copies;
    auto& copy = copies[items];
    if (!copy) {
        copy = std::make_unique<SealedCopy>();
        copy->path = copy->dir.filePath(QStringLiteral("sealed.ovk"));
        QFile::copy(bench::BenchVault(items), copy->path);
        vault::Connection db = vault::Connection::open(copy->path);
        copy->keys = vault::SealVault(db, kPassword, vault::LeastSealCost());
    }
    return *copy;
}

double timedMs(const std::function<void()>& run) {
    QElapsedTimer t;
    t.start();
    run();
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs op on the open and on the sealed vault in every iteration; the iteration's time is the
// sealed run's.
void pairs(benchmark::State& state,
           const std::function<void(vault::Connection&, const vault::FieldKeys&)>& op) {
    const int items = int(state.range(0));
    vault::Connection open = vault::Connection::open(bench::BenchVault(items));
    SealedCopy& copy = sealedVault(items);
    vault::Connection sealed = vault::Connection::open(copy.path);
    const vault::FieldKeys openKeys = vault::FieldKeys::Open();
    std::vector<double> ratios, openMs, sealedMs;
    bool sealedFirst = false;
    for (auto _ : state) {
        double o = 0, s = 0;
        if (sealedFirst)
            s = timedMs([&] { op(sealed, copy.keys); });
        o = timedMs([&] { op(open, openKeys); });
        if (!sealedFirst)
            s = timedMs([&] { op(sealed, copy.keys); });
        sealedFirst = !sealedFirst;
        state.SetIterationTime(s / 1e3);
        ratios.push_back(s / o);
        openMs.push_back(o);
        sealedMs.push_back(s);
    }
    state.counters["open_ms"] = median(openMs);
    state.counters["sealed_ms"] = median(sealedMs);
    state.counters["ratio"] = median(ratios);
}

void BM_SealedVsOpenTreeLoad(benchmark::State& state) {
    pairs(state, [](vault::Connection& db, const vault::FieldKeys& keys) {
        benchmark::DoNotOptimize(vault::LoadGroupTree(db, keys).nodes.size());
    });
}

void BM_SealedVsOpenSearch(benchmark::State& state) {
    pairs(state, [](vault::Connection& db, const vault::FieldKeys& keys) {
        benchmark::DoNotOptimize(
            tessel::FieldSearch(vault::Items(db, keys), QStringLiteral("bank")).size());
    });
}

void BM_SealedVsOpenExport(benchmark::State& state) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    const tessel::ExportCaptions captions = {QStringLiteral("Description"), QStringLiteral("URL"),
                                             QStringLiteral("User ID"), QStringLiteral("Password"),
                                             QStringLiteral("Memo")};
    pairs(state, [&](vault::Connection& db, const vault::FieldKeys& keys) {
        benchmark::DoNotOptimize(tessel::WriteExport(vault::Items(db, keys), out, captions).count);
    });
}

// One derivation at the cost a new vault gets: what an unlock waits for.
void BM_UnlockDerivation(benchmark::State& state) {
    const vault::SealCost cost = vault::StandardSealCost();
    const QByteArray salt = vault::RandomSalt();
    for (auto _ : state)
        benchmark::DoNotOptimize(vault::DeriveKey(kPassword, salt, cost).valid());
    state.counters["ops"] = double(cost.ops);
    state.counters["mem_MiB"] = double(cost.mem) / (1024 * 1024);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 30000})
        b->Arg(n);
    b->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SealedVsOpenTreeLoad)->Apply(Sizes);
BENCHMARK(BM_SealedVsOpenSearch)->Apply(Sizes);
BENCHMARK(BM_SealedVsOpenExport)->Apply(Sizes);
BENCHMARK(BM_UnlockDerivation)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
