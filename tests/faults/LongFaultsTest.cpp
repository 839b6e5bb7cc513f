// The faults of faults_tests at length, run by scripts/faults.sh one case at a time: writers of
// 1,000 items each, many kill points, and every cap on the file size from nothing to enough.
// FAULTS_ROUNDS sets the number of kill points (default 12).
#include "app/tools/BackupFormat.h"
#include "app/tools/ExportToText.h"
#include "bench/VaultGenerator.h"
#include "tests/common/TempVault.h"
#include "tests/faults/BackupsWhileWriting.h"
#include "tests/faults/ChildProcess.h"
#include "tests/faults/ConcurrentWriters.h"
#include "tests/faults/DiskFull.h"
#include "tests/faults/FaultFixtures.h"
#include "tests/faults/KillWork.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

using namespace faults;

namespace {

int rounds() {
    // An unset, zero, negative or unparsable FAULTS_ROUNDS all give 12, since
    // qEnvironmentVariableIntValue returns 0 for unset or unparsable values.
    const int n = qEnvironmentVariableIntValue("FAULTS_ROUNDS");
    return n > 0 ? n : 12;
}

} // namespace

TEST(LongConcurrentWrite, TwoProcessesOfAThousandItemsEachLoseNothing) {
    ExpectBothWritersWhole(1000);
}

TEST(LongKill, ImportsKilledAtManyPointsLeaveWholeItems) {
    constexpr int kFavorites = 3000;
    // A fixed seed makes the sequence of kill points the same on every run, so a failing round can
    // be repeated.
    QRandomGenerator rng(7);
    for (int round = 0; round < rounds(); ++round) {
        TempVault tv;
        QTemporaryDir favorites;
        MakeFavorites(favorites.path(), kFavorites, 100);
        // Every other round while the 30 folders are being marked, otherwise during the import
        // proper, which is one transaction: nothing of it may stay.
        const KillPoint when =
            round % 2 ? KillPoint{int(rng.bounded(1, 30)), -1} : KillPoint{-1, -1, true};
        SCOPED_TRACE(testing::Message()
                     << "round " << round << ", kill at " << when.markedFolders
                     << " folders marked / in the transaction: " << when.inTransaction);
        const KilledImport r = KillImport(tv.path(), favorites.path(), kFavorites, when);
        EXPECT_TRUE(r.killedWhileWorking);
        if (when.inTransaction) {
            // Only a kill inside the transaction demands an empty vault.
            EXPECT_EQ(r.items, 0);
        }
        std::printf("round %d: killed with %d items in the vault, %d favourites marked\n", round,
                    r.items, r.marked);
        // The ASSERTs in KillImport's helpers return only from those helpers, so the loop checks
        // for a fatal failure itself to stop the remaining rounds.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(LongKill, RestoresKilledAtManyPointsLeaveOneWholeVault) {
    TempVault tv;
    {
        vault::Connection db = tv.open();
        bench::GenerateInto(db, {5, 50, 2, 41});
    }
    const QByteArray oldBytes = FileBytes(tv.path());
    QTemporaryDir work;
    const QString big = work.filePath(QStringLiteral("big.ovk"));
    bench::GenerateVault(big, {800, 120000, 6, 42});
    const QByteArray bigBytes = FileBytes(big);
    const QString backup = work.filePath(QStringLiteral("big.OVK"));
    ASSERT_EQ(tessel::CompFile(backup, big, 6, {}), tessel::kBackupOk);

    QRandomGenerator rng(9);
    int oldKept = 0;
    for (int round = 0; round < rounds(); ++round) {
        // Round 0 kills at 0 bytes, as soon as any file is open in the vault's folder. The other
        // rounds draw uniformly from 0 to the full size inclusive, because bounded(n + 1) returns
        // a value in [0, n].
        const qint64 at = round == 0 ? 0 : qint64(rng.bounded(quint32(bigBytes.size() + 1)));
        SCOPED_TRACE(testing::Message() << "round " << round << ", kill at " << at << " bytes");
        const bool old = KillRestore(tv.path(), backup, bigBytes, at);
        oldKept += old ? 1 : 0;
        std::printf("round %d: killed at %lld bytes written, %s vault\n", round, (long long)at,
                    old ? "old" : "restored");
        // The old vault is put back each round. Without this, a round after a completed restore
        // would start from bigBytes, and KillRestore's old and new comparisons would coincide.
        WriteBytes(tv.path(), oldBytes);
    }
    // At least one of the drawn kill points must have come before the restore completed.
    EXPECT_GT(oldKept, 0) << "no kill came before the restore was done";
}

TEST_F(DiskFull, EveryCapLeavesTheWholeOutputOrNothing) {
    const qint64 vaultSize = QFileInfo(tv.path()).size();
    const QByteArray oldVault = FileBytes(tv.path());
    for (const char* command : {"export", "backup", "restore"}) {
        bool fitted = false;
        // The limits run 0, 1, 1001, 2501, 4751, and so on: each is half as large again as the
        // last plus 1000, so the search reaches large sizes in few steps.
        for (qint64 limit = 0; !fitted; limit = limit == 0 ? 1 : limit * 3 / 2 + 1000) {
            fitted = ExpectWholeOrNothing({command, limit});
            // Each of the three commands may replace the vault once it fits, so the vault is reset
            // before the next command starts.
            if (fitted)
                WriteBytes(tv.path(), oldVault);
            // Four times the two vaults' combined size is the bound; a command still refused past
            // it fails the test instead of looping forever.
            ASSERT_LT(limit, 4 * (vaultSize + qint64(bigVault.size())))
                << command << " never fitted";
        }
    }
}

TEST(LongKill, RestoresKilledAfterTheirRenameLeaveTheRestoredVaultAndKeepTheOld) {
    TempVault tv;
    {
        vault::Connection db = tv.open();
        bench::GenerateInto(db, {5, 50, 2, 43});
    }
    const QByteArray oldBytes = FileBytes(tv.path());
    QTemporaryDir work;
    const QString other = work.filePath(QStringLiteral("other.ovk"));
    bench::GenerateVault(other, {200, 20000, 5, 44});
    const QString backup = work.filePath(QStringLiteral("other.OVK"));
    ASSERT_EQ(tessel::CompFile(backup, other, 6, {}), tessel::kBackupOk);
    const QByteArray otherBytes = FileBytes(other);
    int landed = 0;
    for (int round = 0; round < rounds(); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        landed += KillRestoreAfterRename(tv.path(), backup, otherBytes) ? 1 : 0;
        // Resetting the vault and removing the kept copy lets KillRestoreAfterRename find exactly
        // two names in the folder on every round.
        WriteBytes(tv.path(), oldBytes);
        QFile::remove(tessel::KeptVaultPath(tv.path()));
    }
    std::printf("figure: %d of %d kills landed after the rename, before the restore ended\n",
                landed, rounds());
    EXPECT_GT(landed, 0) << "no kill came between the rename and the end";
}

TEST(LongBackupWhileWriting, FiftyBackupsWhileAnotherProcessSavesAllRestoreWhole) {
    ExpectBackupsWhileWriting(QStringLiteral("write"), 50);
}

TEST(LongBackupWhileWriting, FiftyBackupsWhileTheBrowserDialogSavesAllRestoreWhole) {
    ExpectBackupsWhileWriting(QStringLiteral("library-write"), 50);
}

TEST(LongBackupWhileWriting, FiftyBackupsWhileTheProgramSavesAllRestoreWhole) {
    ExpectBackupsWhileWriting(QStringLiteral("window-write"), 50);
}

namespace {

// A favourites folder as another user of a shared machine could lay it out: the usual favourites
// in Big/, and in Hostile/ every kind of entry that an import must neither follow, read, wait for
// nor mark. Outside/ stands beside it: nothing there may change.
struct HostileFavorites {
    QString top;     // what the import is given
    QString outside; // what it must not touch
    // 1 GiB, the size the huge file is given and must still have after the import.
    qint64 hugeSize = qint64(1) << 30;
    // Counts the .url files the import must file: 200 generated, plus ok, leaf and bottom, for
    // 203.
    int expectedItems = 0;
};

void link(const QString& target, const QString& at) {
    // A failed ASSERT returns only from this helper; the test checks HasFatalFailure after
    // makeHostile.
    ASSERT_TRUE(QFile::link(target, at)) << qPrintable(at);
}

void makeHostile(const QString& root, HostileFavorites& h) {
    h.top = root + QStringLiteral("/favorites");
    h.outside = root + QStringLiteral("/outside");
    MakeFavorites(h.top, 200, 10);
    h.expectedItems = 200;
    QDir().mkpath(h.outside + QStringLiteral("/folder"));
    WriteBytes(h.outside + QStringLiteral("/secret.url"), "URL=http://outside\r\n");
    WriteBytes(h.outside + QStringLiteral("/folder/a.url"), "URL=http://outside-folder\r\n");

    const QString hostile = h.top + QStringLiteral("/Hostile");
    QDir().mkpath(hostile);
    WriteBytes(hostile + QStringLiteral("/ok.url"), "URL=http://ok\r\n");
    ++h.expectedItems;
    // A file without the .url suffix; the test later checks that its bytes are unchanged.
    WriteBytes(hostile + QStringLiteral("/curl"), QByteArray("\x7f"
                                                             "ELF") +
                                                      QByteArray(4096, '\0'));
    {
        // A gigabyte that costs no disk: only its first line is written.
        QFile huge(hostile + QStringLiteral("/huge.url"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write("URL=http://huge\r\n");
        // The file is extended past its one written line; the test later requires exactly this
        // size, so any appended mark shows.
        ASSERT_TRUE(huge.resize(h.hugeSize));
    }
    // Opening a FIFO for reading blocks until a writer appears, so an import that opened it would
    // hang; the child's 120 s wait catches that.
    ASSERT_EQ(::mkfifo(QFile::encodeName(hostile + QStringLiteral("/pipe.url")).constData(), 0600),
              0);
    link(QStringLiteral("/dev/zero"), hostile + QStringLiteral("/zero.url"));
    link(QStringLiteral("/dev/urandom"), hostile + QStringLiteral("/random.url"));
    link(h.outside + QStringLiteral("/secret.url"), hostile + QStringLiteral("/out.url"));
    link(h.outside + QStringLiteral("/folder"), hostile + QStringLiteral("/Out"));
    // Links up and out stay inside this test's own folder: were they followed, only its files
    // could be marked, never the machine's.
    link(root, hostile + QStringLiteral("/Above"));
    // Relative targets resolve against Hostile itself, so Up points to the favourites folder and
    // Self to Hostile.
    link(QStringLiteral(".."), hostile + QStringLiteral("/Up"));
    link(QStringLiteral("."), hostile + QStringLiteral("/Self"));
    // Thirty levels of folders linked twice each: 2^30 ways down, one leaf.
    QString level = hostile + QStringLiteral("/B0");
    QDir().mkpath(level);
    for (int i = 1; i <= 30; ++i) {
        const QString next = hostile + QStringLiteral("/B%1").arg(i);
        QDir().mkpath(next);
        link(next, level + QStringLiteral("/left"));
        link(next, level + QStringLiteral("/right"));
        level = next;
    }
    WriteBytes(level + QStringLiteral("/leaf.url"), "URL=http://leaf\r\n");
    ++h.expectedItems;
    // A deep chain of real folders.
    QString deep = hostile + QStringLiteral("/Deep");
    // Sixty nested real folders, d0 to d59; bottom.url at the end must still be found.
    for (int i = 0; i < 60; ++i)
        deep += QStringLiteral("/d%1").arg(i);
    QDir().mkpath(deep);
    WriteBytes(deep + QStringLiteral("/bottom.url"), "URL=http://bottom\r\n");
    ++h.expectedItems;
}

// Bytes and names of everything under folder, links not followed.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Folders are stored with the marker "folder", so a folder created or removed outside
        // shows up as a difference.
        files.insert(path, it.fileInfo().isFile() ? FileBytes(path) : QByteArray("folder"));
    }
    return files;
}

} // namespace

// The whole import, in a process of its own with its address space capped at 3 GiB: it ends in
// time, files every favourite inside the folder once, and reads, waits for and marks nothing else.
TEST(LongHostileFavourites, AnImportOfAHostileFolderEndsInTimeAndTouchesNothingElse) {
    QTemporaryDir work;
    HostileFavorites h;
    makeHostile(work.path(), h);
    // makeHostile's ASSERTs return only from it, so this stops the test before anything runs on a
    // half-built folder.
    if (::testing::Test::HasFatalFailure())
        return;
    const QMap<QString, QByteArray> outsideBefore = snapshot(h.outside);
    const QByteArray curlBefore = FileBytes(h.top + QStringLiteral("/Hostile/curl"));
    TempVault tv;

    QElapsedTimer clock;
    clock.start();
    // prlimit caps the child's address space at 3 << 30 = 3221225472 bytes. An import that tried
    // to hold /dev/zero or the huge file in memory then runs out of address space rather than the
    // machine's memory.
    ChildProcess child(QStringLiteral("/usr/bin/prlimit"),
                       {QStringLiteral("--as=%1").arg(qint64(3) << 30), QStringLiteral("--"),
                        HelperProgram(), QStringLiteral("import"), tv.path(), h.top},
                       {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
    const bool finished = child.wait(120000);
    std::printf("figure: the import ended after %lld ms\n", (long long)clock.elapsed());
    ASSERT_TRUE(finished) << "the import hung";
    EXPECT_TRUE(child.exitedNormally()) << qPrintable(child.output());
    EXPECT_EQ(child.exitCode(), 0) << qPrintable(child.output());

    EXPECT_EQ(IntegrityCheck(tv.path()), QStringLiteral("ok"));
    const QList<StoredItem> items = ReadItems(tv.path());
    EXPECT_EQ(items.size(), h.expectedItems);
    QSet<QString> addresses;
    for (const StoredItem& item : items)
        addresses.insert(item.fields.address);
    for (const char* inside : {"http://ok", "http://leaf", "http://bottom"})
        EXPECT_TRUE(addresses.contains(QLatin1String(inside))) << inside;
    // The outside files and the oversized one must not be filed: the first two lie beyond links,
    // and the last is too large to read.
    for (const char* outside : {"http://outside", "http://outside-folder", "http://huge"})
        EXPECT_FALSE(addresses.contains(QLatin1String(outside))) << outside;

    EXPECT_EQ(snapshot(h.outside), outsideBefore) << "something outside the folder changed";
    EXPECT_EQ(FileBytes(h.top + QStringLiteral("/Hostile/curl")), curlBefore);
    QFile huge(h.top + QStringLiteral("/Hostile/huge.url"));
    EXPECT_EQ(huge.size(), h.hugeSize) << "the file too large to read was written to";
    // ok.url must carry the section, which shows the import did mark what it filed.
    EXPECT_TRUE(FileBytes(h.top + QStringLiteral("/Hostile/ok.url")).contains("[VB FCC]"));
}

namespace {

quint64 freeBytes(const QString& folder) {
    struct statvfs fs {};
    ::statvfs(QFile::encodeName(folder).constData(), &fs);
    // f_bavail counts the blocks available to an unprivileged process, in units of f_frsize. A
    // failing statvfs leaves zeros and reports 0.
    return quint64(fs.f_bavail) * fs.f_frsize;
}

} // namespace

// A real small file system, mounted by scripts/faults.sh and named in FAULTS_SMALL_FS: the vault
// and the outputs live on it, and the space left free runs from nothing up to enough. Each
// command either does its whole work, or fails saying why and leaves the vault as it was and
// nothing new on the disk.
class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        root = qEnvironmentVariable("FAULTS_SMALL_FS");
        if (root.isEmpty())
            GTEST_SKIP() << "no small file system was mounted (scripts/faults.sh does, as root)";
        folder = root + QStringLiteral("/case");
        // Clears anything a previous, interrupted case left on the small file system.
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        vaultPath = folder + QStringLiteral("/data.ovk");
        // The generated vaults and the backup live in work, off the small file system, so they
        // take none of its space.
        const QString small = work.filePath(QStringLiteral("small.ovk"));
        bench::GenerateVault(small, {20, 1500, 4, 51});
        vaultBytes = FileBytes(small);
        const QString big = work.filePath(QStringLiteral("big.ovk"));
        bench::GenerateVault(big, {40, 6000, 4, 52});
        bigItems = ReadItems(big);
        bigBytes = FileBytes(big);
        bigBackup = work.filePath(QStringLiteral("big.OVK"));
        ASSERT_EQ(tessel::CompFile(bigBackup, big, 6, {}), tessel::kBackupOk);
    }
    void TearDown() override {
        // folder is still empty when SetUp skipped before setting it, and nothing is removed then.
        if (!folder.isEmpty())
            QDir(folder).removeRecursively();
    }

    // Puts the vault back, removes what a run left (the output, when given), then fills the disk
    // to leave `leave` bytes.
    void prepare(const QString& output, quint64 leave) {
        // The old filler goes first, so the space it held counts before the disk is filled again.
        QFile::remove(filler());
        if (!output.isEmpty())
            QFile::remove(output);
        // A kept vault from an earlier restore would take space on the small disk, so it is
        // removed.
        QFile::remove(tessel::KeptVaultPath(vaultPath));
        WriteBytes(vaultPath, vaultBytes);
        ::chmod(QFile::encodeName(vaultPath).constData(), 0600);
        QFile f(filler());
        // Unbuffered, so each block reaches the file system before freeBytes measures it again.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, '\0');
        // The loop writes 4 KiB blocks until free space is at most leave + 4096 or a write falls
        // short. For leave = 16384, it stops once 20480 bytes or fewer are free.
        while (freeBytes(root) > leave + block.size() && f.write(block) == block.size()) {
        }
        f.close();
    }
    QString filler() const { return folder + QStringLiteral("/filler"); }

    QString root, folder, vaultPath, bigBackup;
    QByteArray vaultBytes, bigBytes;
    QList<StoredItem> bigItems;
    QTemporaryDir work;
};

TEST_F(SmallDisk, EveryFreeSpaceLeavesTheWholeOutputOrNothing) {
    const tessel::ExportCaptions english = {QStringLiteral("Description"), QStringLiteral("URL"),
                                            QStringLiteral("User ID"), QStringLiteral("Password"),
                                            QStringLiteral("Memo")};
    for (const char* command : {"export", "backup", "restore"}) {
        const QString name = QLatin1String(command);
        // A restore reads bigBackup from work and needs no output of its own; export and backup
        // write their output onto the small disk.
        const QString target =
            name == QLatin1String("restore")
                ? bigBackup
                : folder + (name == QLatin1String("export") ? QStringLiteral("/out.txt")
                                                            : QStringLiteral("/backup.OVK"));
        int refused = 0;
        bool fitted = false;
        // The free space runs 0, 16384, 49152, 114688, and so on, doubling plus 16 KiB. The ASSERT
        // above stops the search at 64 MiB.
        for (quint64 leave = 0; !fitted; leave = leave * 2 + 16 * 1024) {
            ASSERT_LT(leave, quint64(64) << 20) << command << " never fitted";
            SCOPED_TRACE(testing::Message() << command << " with " << leave << " bytes free");
            prepare(name == QLatin1String("restore") ? QString() : target, leave);
            // Taken after prepare, so the filler is included; a refused run must leave exactly
            // these entries.
            const QStringList entries = FolderEntries(folder);
            const HelperResult r = RunHelper({name, vaultPath, target}, 120000);
            ASSERT_TRUE(r.finished);
            fitted = r.exitCode == 0;
            if (fitted) {
                if (name == QLatin1String("export")) {
                    vault::Connection db = vault::Connection::open(vaultPath);
                    const QString reference = work.filePath(QStringLiteral("reference.txt"));
                    // The reference export is written from the same vault into work, so a fitting
                    // export must match it byte for byte.
                    EXPECT_TRUE(
                        tessel::WriteExport(vault::Items::Open(db), reference, english).written);
                    EXPECT_TRUE(FileBytes(target) == FileBytes(reference));
                } else if (name == QLatin1String("backup")) {
                    const QString back = work.filePath(QStringLiteral("back.ovk"));
                    QFile::remove(back);
                    EXPECT_EQ(tessel::DecompFile(back, target, {}), tessel::kBackupOk);
                    EXPECT_TRUE(FileBytes(back) == vaultBytes);
                } else {
                    // What the restore holds: the backed-up vault, item for item.
                    EXPECT_TRUE(FileBytes(vaultPath) == bigBytes);
                    EXPECT_EQ(IntegrityCheck(vaultPath), QLatin1String("ok"));
                    ExpectSameItems(ReadItems(vaultPath), bigItems);
                    // After a completed restore, the replaced small vault must be kept whole
                    // beside the restored one.
                    EXPECT_TRUE(FileBytes(tessel::KeptVaultPath(vaultPath)) == vaultBytes);
                }
                // fitted is true, so the loop condition ends the search for this command.
                continue;
            }
            ++refused;
            // A refusal must exit with code 1 and report exactly one message, which is checked per
            // command below.
            EXPECT_EQ(r.exitCode, 1) << r.output.toStdString();
            ASSERT_EQ(r.messages.size(), 1) << r.output.toStdString();
            const QString message = r.messages[0];
            if (name == QLatin1String("export")) {
                EXPECT_EQ(message, QStringLiteral("Nothing was exported: the file \"%1\" could "
                                                  "not be written (No space left on device).")
                                       .arg(target));
            } else if (name == QLatin1String("backup")) {
                EXPECT_EQ(message, QStringLiteral("The backup \"%1\" could not be written: the "
                                                  "disk is full.")
                                       .arg(target));
            } else {
                // A restore may refuse before writing, saying how many bytes the vault needs, or
                // fail when the disk fills during the restore. Only the start of each message is
                // fixed.
                const QString ahead =
                    QStringLiteral("The vault in \"%1\" takes %2 bytes, but only ")
                        .arg(target)
                        .arg(bigBytes.size());
                const QString during = QStringLiteral("The disk that holds the vault became "
                                                      "full while \"%1\" was restored.")
                                           .arg(target);
                EXPECT_TRUE(message.startsWith(ahead) || message.startsWith(during))
                    << message.toStdString();
            }
            EXPECT_TRUE(FileBytes(vaultPath) == vaultBytes) << "the vault changed";
            EXPECT_EQ(IntegrityCheck(vaultPath), QLatin1String("ok"));
            // No partial output or temporary file may remain after a refusal.
            EXPECT_EQ(FolderEntries(folder), entries) << "something was left on the disk";
        }
        std::printf("figure: %s: refused with %d amounts of free space before it fitted\n", command,
                    refused);
        // The search starts with nothing free, where every command must have been refused at least
        // once.
        EXPECT_GT(refused, 0) << command << " fitted on a full disk";
    }
}
