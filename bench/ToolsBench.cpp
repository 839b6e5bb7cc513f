// The export and the backup against the least work that gives the same file: each operation
// and its baseline alternate pair by pair.
#include "app/tools/BackupFormat.h"
#include "app/tools/ExportToText.h"
#include "app/tools/FSComprFile.h"
#include "bench/BenchVaults.h"
#include "bench/PairedRun.h"
#include "bench/SilentDialogs.h"
#include "vault/Connection.h"
#include "vault/ScrambleField.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>

#include <unistd.h>

namespace {

// Baseline of the export: the same rows read in the order they are stored, every field
// unscrambled and converted to UTF-8, and as many bytes as the export writes written to a file
// and flushed to the disk, as the export flushes its file before it takes the target's place.
void ReadAndWrite(vault::Connection& db, const QString& out, qint64 bytes) {
    static const QByteArray chunk(64 * 1024, 'x');
    vault::Statement st =
        db.prepare(QStringLiteral("select FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx"));
    qsizetype total = 0;
    while (st.step())
        for (int c = 0; c < 5; ++c)
            total += vault::ScrambleField(st.text(c), vault::kFieldKey, vault::kFieldKey)
                         .toUtf8()
                         .size();
    benchmark::DoNotOptimize(total);
    QFile f(out);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (qint64 left = bytes; left > 0; left -= chunk.size())
        f.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
    f.flush();
    ::fdatasync(f.handle());
    f.close();
}

// The export as the user starts it once the file is chosen: captions of the current language,
// the file written, the count announced.
void BM_Export(benchmark::State& state) {
    vault::Connection db = vault::Connection::open(bench::BenchVault(int(state.range(0))));
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    SilentDialogs ui;
    tessel::ExportToText(vault::Items::Open(db), out, ui);
    const qint64 bytes = QFileInfo(out).size();
    bench::RunPairs(
        state, [&] { tessel::ExportToText(vault::Items::Open(db), out, ui); },
        [&] { ReadAndWrite(db, plain, bytes); });
}

// The backup as the menu runs it (the committed vault read through the engine, compressed,
// written). Baseline: the vault's bytes, already in memory, compressed by zlib at the backup's
// level and settings in one call, the output thrown away. No read, no check sum, no file
// written: the least any backup at that level must do.
void BM_Backup(benchmark::State& state) {
    const int kLevel = tessel::FSComprFile().Level;
    const QString path = bench::BenchVault(int(state.range(0)));
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("backup.OVK"));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    QByteArray compressed;
    const auto deflateInMemory = [&] {
        z_stream zs{};
        deflateInit2(&zs, kLevel, Z_DEFLATED, MAX_WBITS, tessel::kBackupMemLevel,
                     Z_DEFAULT_STRATEGY);
        compressed.resize(qsizetype(deflateBound(&zs, uLong(bytes.size()))));
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        zs.avail_in = uInt(bytes.size());
        zs.next_out = reinterpret_cast<Bytef*>(compressed.data());
        zs.avail_out = uInt(compressed.size());
        deflate(&zs, Z_FINISH);
        benchmark::DoNotOptimize(zs.total_out);
        deflateEnd(&zs);
    };
    bench::RunPairs(
        state,
        [&] {
            const int status = tessel::BackupVault(out, path, kLevel, [](int) {});
            if (status != 0)
                state.SkipWithError("the backup failed");
        },
        deflateInMemory);
}

void Register() {
    for (int n : {1000, 10000, 50000})
        bench::UsePairs(benchmark::RegisterBenchmark("BM_Export", BM_Export)->Arg(n),
                        bench::PairsFor(n));
    for (int n : {10000, 50000})
        bench::UsePairs(benchmark::RegisterBenchmark("BM_Backup", BM_Backup)->Arg(n),
                        bench::PairsFor(n));
}
const bool registered = (Register(), true);

} // namespace
