// The tools against the plainest work that gives the same answer: each operation's median is
// reported as a ratio of a baseline measured in the same run.
#include "BackupFormat.h"
#include "BenchVaults.h"
#include "Connection.h"
#include "ExportToText.h"
#include "ItemSearch.h"
#include "RatioReporter.h"
#include "ScrambleField.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <array>

#include <unistd.h>

namespace {

const int kSizes[] = {1000, 10000, 30000};

QString unscrambled(const vault::Statement& st, int column) {
    return vault::ScrambleField(st.text(column), vault::kFieldKey, vault::kFieldKey);
}

// Baseline of the field search: every field of every item read once and unscrambled.
void BM_ReadAllFields(benchmark::State& state) {
    vault::Connection db = vault::Connection::open(bench::BenchVault(int(state.range(0))));
    for (auto _ : state) {
        vault::Statement st =
            db.prepare(QStringLiteral("select FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx"));
        qsizetype total = 0;
        while (st.step())
            for (int c = 0; c < 5; ++c)
                total += unscrambled(st, c).size();
        benchmark::DoNotOptimize(total);
    }
}

void BM_FieldSearch(benchmark::State& state) {
    vault::Connection db = vault::Connection::open(bench::BenchVault(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tessel::FieldSearch(vault::Items::Open(db), QStringLiteral("bank")));
}

const tessel::ExportCaptions kCaptions = {QStringLiteral("Description"), QStringLiteral("URL"),
                                          QStringLiteral("User ID"), QStringLiteral("Password"),
                                          QStringLiteral("Memo")};

// Baseline of the export: the same read, and the same number of bytes written to a file and
// flushed to the disk, as the export flushes its file before it takes the target's place.
void BM_ReadAndWriteBytes(benchmark::State& state) {
    const QString path = bench::BenchVault(int(state.range(0)));
    vault::Connection db = vault::Connection::open(path);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    tessel::WriteExport(vault::Items::Open(db), out, kCaptions);
    const qint64 bytes = QFileInfo(out).size();
    const QByteArray chunk(64 * 1024, 'x');
    for (auto _ : state) {
        vault::Statement st = db.prepare(QStringLiteral(
            "select FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx order by FIELD_1"));
        qsizetype total = 0;
        while (st.step())
            for (int c = 0; c < 5; ++c)
                total += unscrambled(st, c).toUtf8().size();
        QFile f(dir.filePath(QStringLiteral("plain.txt")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (qint64 left = bytes; left > 0; left -= chunk.size())
            f.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
        f.flush();
        ::fdatasync(f.handle());
        f.close();
        benchmark::DoNotOptimize(total);
    }
}

void BM_ExportToText(benchmark::State& state) {
    vault::Connection db = vault::Connection::open(bench::BenchVault(int(state.range(0))));
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    for (auto _ : state)
        benchmark::DoNotOptimize(tessel::WriteExport(vault::Items::Open(db), out, kCaptions).count);
}

// Baseline of the backup: zlib at level 6 on the vault's bytes, in one call.
void BM_Zlib6OneCall(benchmark::State& state) {
    QFile f(bench::BenchVault(int(state.range(0))));
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    QByteArray out(int(compressBound(uLong(bytes.size()))), Qt::Uninitialized);
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()), 6);
        benchmark::DoNotOptimize(size);
    }
}

void BM_Backup(benchmark::State& state) {
    const QString path = bench::BenchVault(int(state.range(0)));
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("backup.OVK"));
    for (auto _ : state)
        benchmark::DoNotOptimize(tessel::CompFile(out, path, 6, [](int) {}));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadAllFields)->Apply(Sizes);
BENCHMARK(BM_FieldSearch)->Apply(Sizes);
BENCHMARK(BM_ReadAndWriteBytes)->Apply(Sizes);
BENCHMARK(BM_ExportToText)->Apply(Sizes);
BENCHMARK(BM_Zlib6OneCall)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backup)->Arg(10000)->Unit(benchmark::kMillisecond);

bool registerRows() {
    for (int n : kSizes) {
        const std::string size = std::to_string(n);
        bench::AddRatioRow({"field search, " + size + " items", "BM_FieldSearch/" + size,
                            "BM_ReadAllFields/" + size, 2.0});
        bench::AddRatioRow({"export to text, " + size + " items", "BM_ExportToText/" + size,
                            "BM_ReadAndWriteBytes/" + size, 2.0});
    }
    bench::AddRatioRow({"backup, 10000 items", "BM_Backup/10000", "BM_Zlib6OneCall/10000", 1.2});
    return true;
}
const bool rows = registerRows();

} // namespace
