// Importing a browser's bookmarks against the least work that files the same items: the same
// groups and items inserted through the vault routines in one transaction. The two are run in
// turn, each on a fresh vault, and the ratio is taken pair by pair; its median is reported.
#include "app/tools/ChromiumBookmarks.h"
#include "app/tools/FavoriteImport.h"
#include "vault/Connection.h"
#include "vault/VaultFile.h"
#include "vault/databasefunc.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Bookmarks are dealt round-robin over this many folders, so 20,000 bookmarks give 200 per folder.
constexpr int kFolders = 100;

// A Bookmarks file as Chromium writes it: `count` bookmarks in kFolders folders on the bar.
QByteArray chromiumBookmarks(int count) {
    // Folder f takes bookmarks f, f + 100, f + 200 and so on, so each index below count lands in
    // exactly one folder: with count 20,000, folder 3 holds 3, 103, …, 19,903. With count below
    // kFolders, the higher folders are still written, but empty.
    QJsonArray folders;
    for (int f = 0; f < kFolders; ++f) {
        QJsonArray links;
        for (int i = f; i < count; i += kFolders)
            links.append(QJsonObject{
                {"type", "url"},
                {"name", QStringLiteral("Bookmark %1 — a page title of some length").arg(i)},
                {"url", QStringLiteral("https://www.example.org/path/to/page/%1?query=x").arg(i)},
                {"id", QString::number(i + 1000)}});
        folders.append(QJsonObject{
            {"type", "folder"}, {"name", QStringLiteral("Folder %1").arg(f)}, {"children", links}});
    }
    // The folders sit as children of one bar folder under roots.bookmark_bar, beside a version
    // field.
    const QJsonObject bar{{"type", "folder"}, {"name", "Bookmarks bar"}, {"children", folders}};
    return QJsonDocument(QJsonObject{{"roots", QJsonObject{{"bookmark_bar", bar}}}, {"version", 1}})
        .toJson();
}

// Creates one vault as a template in a temporary directory, then hands out numbered copies of it,
// so each timed run starts from the same fresh vault without paying for its creation inside the
// timing; the directory goes away with the object.
class FreshVaults {
public:
    FreshVaults() {
        template_ = dir_.filePath(QStringLiteral("template.ovk"));
        vault::CreateVault(template_);
    }
    QString next() {
        // The counter gives each copy its own name: v0.ovk, v1.ovk, and so on.
        const QString path = dir_.filePath(QStringLiteral("v%1.ovk").arg(n_++));
        QFile::copy(template_, path);
        return path;
    }
    void drop(const QString& path) { QFile::remove(path); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString template_;
    int n_ = 0;
};

// Uses steady_clock, which does not jump when the system clock is changed.
template <typename Work> double seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every message the vault routines show is counted; after the loop, any count above zero marks the
// run with an error.
class NoDialogs : public widgets::UserDialogs {
public:
    void message(const QString&) override { ++failures; }
    bool question(const QString&) override { return true; }
    QString openFile(const widgets::FileDialogRequest&) override { return {}; }
    QString saveFile(const widgets::FileDialogRequest&) override { return {}; }
    int failures = 0;
};

// Operation: read the browser's file and import its bar as a root group. Baseline: the groups and
// items that this files, inserted through AddGroup and SaveItem in one transaction.
void BM_BookmarkImportPaired(benchmark::State& state) {
    const int count = int(state.range(0));
    FreshVaults vaults;
    const QString bookmarks = vaults.file(QStringLiteral("Bookmarks"));
    {
        QFile f(bookmarks);
        f.open(QIODevice::WriteOnly);
        f.write(chromiumBookmarks(count));
    }
    // Parsed once, outside the timing, so the baseline files exactly the groups and links the
    // import files. The root's first child is the bar, the same node the timed import takes.
    const tessel::FavoriteNode expected =
        tessel::LoadChromiumBookmarks(bookmarks, QStringLiteral("Chromium")).root.children.first();
    NoDialogs ui;
    std::vector<double> ratios, ops, bases;
    // Each iteration takes two fresh copies: a for the baseline and b for the import. The baseline
    // always runs first here.
    for (auto _ : state) {
        const QString a = vaults.next();
        const QString b = vaults.next();
        vault::Connection baselineDb = vault::Connection::open(a);
        const double base = seconds([&] {
            // One transaction wraps all the inserts, committed once at the end.
            vault::Transaction tx(baselineDb);
            const QString top = QString::number(
                vault::AddGroup(expected.text, QStringLiteral("0"), baselineDb, ui));
            for (const tessel::FavoriteNode& folder : expected.children) {
                const QString group =
                    QString::number(vault::AddGroup(folder.text, top, baselineDb, ui));
                for (const tessel::FavoriteNode& link : folder.children)
                    vault::SaveItem(QStringLiteral("add"), {link.text, link.tag, {}, {}, {}}, {},
                                    group, baselineDb, ui);
            }
            tx.commit();
        });
        vault::Connection importDb = vault::Connection::open(b);
        // The timed import includes reading and parsing the file again.
        const double op = seconds([&] {
            const tessel::BookmarkSource source =
                tessel::LoadChromiumBookmarks(bookmarks, QStringLiteral("Chromium"));
            tessel::AddFavoriteToRoot(source.root.children.first(), vault::Items::Open(importDb),
                                      ui);
        });
        // With manual time, the iteration's reported time is the import's alone.
        state.SetIterationTime(op);
        // Ratio per pair: an import of 1.2 s against a baseline of 0.4 s gives 3.0.
        ratios.push_back(op / base);
        ops.push_back(op * 1000);
        bases.push_back(base * 1000);
        // Both connections are closed before their files are removed.
        baselineDb.close();
        importDb.close();
        vaults.drop(a);
        vaults.drop(b);
    }
    if (ui.failures > 0)
        state.SkipWithError("a write failed");
    // Sorted, so the middle index is the median: with 7 iterations, index 3.
    std::sort(ratios.begin(), ratios.end());
    std::sort(ops.begin(), ops.end());
    std::sort(bases.begin(), bases.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_max"] = ratios.back();
    state.counters["op_ms"] = ops[ops.size() / 2];
    state.counters["base_ms"] = bases[bases.size() / 2];
}

// 20,000 bookmarks, 7 pairs, with times reported in milliseconds.
BENCHMARK(BM_BookmarkImportPaired)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

} // namespace
