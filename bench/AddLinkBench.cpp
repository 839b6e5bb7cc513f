// The add-link dialog opened on a page whose title and address are one long unbroken run each,
// up to the native message's limit of 1 MiB, against the least work that shows such a text:
// laying it out once, wrapped to the box's width. Operation and baseline alternate and the ratio
// is taken pair by pair, so that a machine busy with other work slows both alike.
#include "bench/SilentDialogs.h"
#include "ieext/frmMain.h"
#include "vault/Connection.h"
#include "vault/VaultFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// A title and an address of `characters` together, each one run without a place to break.
orvik::AddLinkFields LongPage(qsizetype characters) {
    const QString address = QStringLiteral("https://example.org/?q=");
    return {QString(characters / 2, QLatin1Char('T')), QStringLiteral("https://example.org/"),
            address + QString(characters / 2 - address.size(), QLatin1Char('a')), QString(),
            QStringLiteral("Link")};
}

// The dialog as ShowInfo brings it up: loaded, filled, shown, its first events handled.
double OpenDialogMs(const QString& vaultPath, const orvik::AddLinkFields& page) {
    SilentDialogs ui;
    QElapsedTimer t;
    t.start();
    orvik::frmMain dialog(vaultPath, ui);
    dialog.load();
    dialog.showFilled(page);
    QApplication::processEvents();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    dialog.reject();
    return ms;
}

// One layout of each text at the width of the box that shows it, breaking anywhere.
double LayOutOnceMs(const QPlainTextEdit& box, const QString& text) {
    QElapsedTimer t;
    t.start();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    QTextLayout layout(text, box.font());
    layout.setTextOption(option);
    const qreal width = box.viewport()->width();
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    benchmark::DoNotOptimize(lines);
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_AddLinkDialogOpen(benchmark::State& state) {
    QTemporaryDir dir;
    const QString vaultPath = dir.path() + QStringLiteral("/data.ovk");
    vault::CreateVault(vaultPath);
    const orvik::AddLinkFields page = LongPage(state.range(0));
    // The boxes as the dialog places them, for the baseline's font and widths.
    SilentDialogs ui;
    orvik::frmMain shape(vaultPath, ui);
    shape.load();
    shape.show();
    QApplication::processEvents();
    const auto* title = shape.findChild<QPlainTextEdit*>(QStringLiteral("txtPageTITLE"));
    const auto* address = shape.findChild<QPlainTextEdit*>(QStringLiteral("txtPageURL"));

    std::vector<double> ratios;
    double openTotal = 0;
    for (auto _ : state) {
        const double baseline =
            LayOutOnceMs(*title, page.pageTitle) + LayOutOnceMs(*address, page.pageUrl);
        const double open = OpenDialogMs(vaultPath, page);
        ratios.push_back(open / baseline);
        openTotal += open;
        state.SetIterationTime(open / 1000);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["open_ms"] = openTotal / double(ratios.size());
}

BENCHMARK(BM_AddLinkDialogOpen)
    ->Arg(64 * 1024)
    ->Arg(256 * 1024)
    ->Arg(1024 * 1024)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
