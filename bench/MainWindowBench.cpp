// The main window's rebuild of the whole tree, and the description search over its nodes,
// against the plainest reads that give the same information.
#include "BenchVaults.h"
#include "Connection.h"
#include "GroupTreeView.h"
#include "ItemSearch.h"
#include "RatioReporter.h"
#include "ScrambleField.h"
#include "main.h"

#include <QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Every dialog answers at once: a benchmark never waits on one.
class SilentDialogs : public vault::UserDialogs {
public:
    void message(const QString&) override {}
    bool question(const QString&) override { return true; }
    QString openFile(const vault::FileDialogRequest&) override { return {}; }
    QString saveFile(const vault::FileDialogRequest&) override { return {}; }
};

const int kSizes[] = {1000, 10000, 30000};

// Baseline of the rebuild: both tables read once with two plain queries, every description
// unscrambled.
void BM_ReadBothTables(benchmark::State& state) {
    const QString& path = bench::BenchVault(int(state.range(0)));
    for (auto _ : state) {
        vault::Connection db = vault::Connection::open(path);
        vault::Statement groups =
            db.prepare(QStringLiteral("select ID,PID,DESCRIPT,IFEXPEND from tabmain"));
        qsizetype total = 0;
        while (groups.step())
            total += groups.text(2).size();
        vault::Statement items = db.prepare(QStringLiteral("select ID,LINK_ID,FIELD_1 from tabmx"));
        while (items.step())
            total += vault::ScrambleField(items.text(2), vault::kFieldKey, vault::kFieldKey).size();
        benchmark::DoNotOptimize(total);
    }
}

void BM_LoadSession(benchmark::State& state) {
    SilentDialogs ui;
    auto window = std::make_unique<tessel::main>(ui, bench::BenchVault(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(window->LoadSession());
    state.counters["nodes"] = double(window->TreeView1()->nodeCount());
}

// One logged-in window per size, shared by the description search and its baseline so that both
// walk the very same nodes in memory.
tessel::main& LoadedWindow(int items) {
    static SilentDialogs ui;
    // Kept to the end of the process: widgets must not outlive the application object, which
    // static destructors would make them do.
    static auto* windows = new std::map<int, tessel::main*>;
    tessel::main*& window = (*windows)[items];
    if (!window) {
        window = new tessel::main(ui, bench::BenchVault(items));
        window->LoadSession();
    }
    return *window;
}

// Baseline of the description search: the tree's nodes walked once, each text read through
// (hashed), as any search of the texts must at least read them.
void BM_WalkTreeNodes(benchmark::State& state) {
    tessel::main* window = &LoadedWindow(int(state.range(0)));
    for (auto _ : state) {
        qsizetype total = 0;
        for (QTreeWidgetItemIterator it(window->TreeView1()); *it; ++it)
            total += qHash((*it)->text(0));
        benchmark::DoNotOptimize(total);
    }
}

void BM_DescriptionSearch(benchmark::State& state) {
    tessel::main* window = &LoadedWindow(int(state.range(0)));
    // The walk the main window hands the search dialog.
    tessel::NodeTexts nodes;
    nodes.count = [&] { return window->TreeView1()->nodeCount(); };
    nodes.forEach = [&](const std::function<void(const QString&)>& visit) {
        window->TreeView1()->forEachNodeText(visit);
    };
    for (auto _ : state) {
        int steps = 0;
        const int total = nodes.count();
        benchmark::DoNotOptimize(
            tessel::DescriptionSearch(nodes, QStringLiteral("bank"), [&] { ++steps; }));
        benchmark::DoNotOptimize(total + steps);
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadBothTables)->Apply(Sizes);
BENCHMARK(BM_LoadSession)->Apply(Sizes);
BENCHMARK(BM_WalkTreeNodes)->Apply(Sizes);
BENCHMARK(BM_DescriptionSearch)->Apply(Sizes);

bool registerRows() {
    for (int n : kSizes) {
        const std::string size = std::to_string(n);
        bench::AddRatioRow({"LoadSession rebuild, " + size + " items", "BM_LoadSession/" + size,
                            "BM_ReadBothTables/" + size, 3.0});
        bench::AddRatioRow({"description search, " + size + " items",
                            "BM_DescriptionSearch/" + size, "BM_WalkTreeNodes/" + size, 2.0});
    }
    bench::AddRatioRow({"LoadSession rebuild, 30000 against 10000 items", "BM_LoadSession/30000",
                        "BM_LoadSession/10000", 3.5});
    return true;
}
const bool rows = registerRows();

} // namespace
