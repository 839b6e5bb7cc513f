// What the main window makes the user wait through: the unlock up to the painted tree, the
// rebuild of the tree, and the search dialog with its progress display, each against the
// least work that gives the same result.
#include "app/GroupTreeView.h"
#include "app/main.h"
#include "app/tools/ItemSearch.h"
#include "app/tools/search.h"
#include "bench/BenchVaults.h"
#include "bench/PairedRun.h"
#include "bench/SilentDialogs.h"
#include "vault/Connection.h"
#include "vault/ScrambleField.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

const QString kKey = QStringLiteral("bank");

// Runs the event loop until nothing is left to do (pending paints included).
void DrainEvents() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Notes when a widget has been painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// From the Enter key to the first frame that shows the tree, against the rebuild alone. Both
// start logged out with an empty tree; the window is shown (offscreen), so the frame is really
// painted.
void BM_Unlock(benchmark::State& state) {
    SilentDialogs ui;
    tessel::main window(ui, bench::BenchVault(int(state.range(0))));
    window.show();
    DrainEvents();
    PaintWatch watch(window.TreeView1()->viewport());
    const auto loggedOut = [&] {
        if (window.loggedIn())
            window.Logout();
        window.fade().Finish();
        window.TreeView1()->clearNodes();
        DrainEvents();
        watch.painted = false;
    };
    const auto unlock = [&] {
        window.TextPassword()->setText(QStringLiteral("468"));
        window.Login(); // what Enter in the password box runs
        for (int pass = 0; !watch.painted && pass < 1000; ++pass)
            QCoreApplication::processEvents();
        if (!watch.painted || !window.loggedIn())
            state.SkipWithError("the tree was not painted after the login");
    };
    const auto load = [&] { benchmark::DoNotOptimize(window.LoadSession()); };
    bench::RunPairs(state, unlock, load, loggedOut);
    loggedOut();
}

// Baseline of the rebuild: both tables read once with two plain queries, every description
// unscrambled.
void ReadBothTables(const QString& path) {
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

void BM_LoadSession(benchmark::State& state) {
    SilentDialogs ui;
    const QString& path = bench::BenchVault(int(state.range(0)));
    tessel::main window(ui, path);
    bench::RunPairs(
        state, [&] { benchmark::DoNotOptimize(window.LoadSession()); },
        [&] { ReadBothTables(path); });
}

// One logged-in window per size, shared by the search benchmarks.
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

// The walk the main window hands the search dialog.
tessel::NodeTexts TreeTexts(tessel::main& window) {
    tessel::NodeTexts nodes;
    nodes.count = [&window] { return window.TreeView1()->nodeCount(); };
    nodes.forEach = [&window](const std::function<void(const QString&)>& visit) {
        window.TreeView1()->forEachNodeText(visit);
    };
    return nodes;
}

// The search dialog, shown offscreen, running a search as its button does: the progress bar
// shown and advanced at its pace, the results listed. The frame that then shows the list is
// measured on its own (BM_SearchResultsShown): it must cost the rows in sight, whatever the
// number of hits.
struct ShownSearch {
    SilentDialogs ui;
    tessel::search dialog;
    ShownSearch(tessel::main& window, bool everyField)
        : dialog(window.VaultItems(), ui, TreeTexts(window), [](const QString&) {}) {
        dialog.findChild<QLineEdit*>(QStringLiteral("Textkey"))->setText(kKey);
        dialog
            .findChild<QRadioButton*>(everyField ? QStringLiteral("Option2")
                                                 : QStringLiteral("Option1"))
            ->setChecked(true);
        dialog.show();
        DrainEvents();
    }
    void run() { dialog.RunSearch(); }
};

// Baseline of the description search: its matching loop alone, over the same nodes.
void BM_DescriptionSearchDialog(benchmark::State& state) {
    tessel::main& window = LoadedWindow(int(state.range(0)));
    ShownSearch shown(window, false);
    const tessel::NodeTexts nodes = TreeTexts(window);
    bench::RunPairs(
        state, [&] { shown.run(); },
        [&] { benchmark::DoNotOptimize(tessel::DescriptionSearch(nodes, kKey)); }, DrainEvents);
}

// Baseline of the field search: every field of every item read and unscrambled until the key
// is found in it, the descriptions of the hits kept; the search's own matcher.
void BM_FieldSearchDialog(benchmark::State& state) {
    tessel::main& window = LoadedWindow(int(state.range(0)));
    ShownSearch shown(window, true);
    vault::Connection& db = window.VaultDb();
    const tessel::KeyMatcher contains(kKey);
    const auto matchingLoop = [&] {
        vault::Statement st =
            db.prepare(QStringLiteral("select FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx"));
        QStringList found;
        while (st.step()) {
            const QString description =
                vault::ScrambleField(st.text(0), vault::kFieldKey, vault::kFieldKey);
            bool hit = contains(description);
            for (int c = 1; c < 5 && !hit; ++c)
                hit =
                    contains(vault::ScrambleField(st.text(c), vault::kFieldKey, vault::kFieldKey));
            if (hit)
                found << description;
        }
        benchmark::DoNotOptimize(found);
    };
    bench::RunPairs(
        state, [&] { shown.run(); }, matchingLoop, DrainEvents);
}

// The frame that shows the results of a description search, after the search: the list
// drawn with as many hits as the vault gives (about one node in seven).
void BM_SearchResultsShown(benchmark::State& state) {
    tessel::main& window = LoadedWindow(int(state.range(0)));
    ShownSearch shown(window, false);
    bench::RunAlone(state, DrainEvents, [&] { shown.run(); });
}

void Register() {
    for (int n : {0, 1000, 10000, 50000})
        bench::UsePairs(benchmark::RegisterBenchmark("BM_Unlock", BM_Unlock)->Arg(n),
                        bench::PairsFor(n));
    for (int n : {1000, 10000, 50000}) {
        bench::UsePairs(benchmark::RegisterBenchmark("BM_LoadSession", BM_LoadSession)->Arg(n),
                        bench::PairsFor(n));
        bench::UsePairs(
            benchmark::RegisterBenchmark("BM_DescriptionSearchDialog", BM_DescriptionSearchDialog)
                ->Arg(n),
            bench::PairsFor(n));
        bench::UsePairs(
            benchmark::RegisterBenchmark("BM_FieldSearchDialog", BM_FieldSearchDialog)->Arg(n),
            bench::PairsFor(n));
        bench::UsePairs(
            benchmark::RegisterBenchmark("BM_SearchResultsShown", BM_SearchResultsShown)->Arg(n),
            bench::PairsFor(n));
    }
}
const bool registered = (Register(), true);

} // namespace
