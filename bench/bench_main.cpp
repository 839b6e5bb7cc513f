// tessel_bench: every benchmark, then one table of the budget's rows (bench/budget.txt):
// each operation's median ratio over pairs against its baseline, or its median time, against
// its target. Exits 1 when a median misses its target, 2 when the budget cannot be read.
#include "bench/Budget.h"
#include "bench/RatioReporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // The main window's benchmarks build real widgets; no screen is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // --budget=FILE replaces the budget beside the sources.
    QString budgetPath = QStringLiteral(TESSEL_BENCH_BUDGET);
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--budget=", 9) == 0)
            budgetPath = QString::fromLocal8Bit(argv[i] + 9);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    QApplication app(argc, argv);
    QString error;
    auto budget = bench::ReadBudget(budgetPath, &error);
    if (!budget) {
        std::fprintf(stderr, "budget: %s\n", qPrintable(error));
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter(std::move(*budget));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Failed() ? 1 : 0;
}
