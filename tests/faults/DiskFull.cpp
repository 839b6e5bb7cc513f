/*
 * Gives the DiskFull fixture its vaults and its single check. SetUp fills the temporary vault with
 * generated items, generates a larger vault, keeps its bytes and a compressed backup of it, and
 * removes the vault file so only the backup remains. ExpectWholeOrNothing snapshots the vault, the
 * command's target and both folders, then runs the command in faults_helper under a file-size cap.
 * After the run it either checks the output against a reference or checks the failure message and
 * that every snapshot is unchanged. ExpectCleanFailure demands the failure path.
 */
#include "tests/faults/DiskFull.h"

#include "app/tools/BackupFormat.h"
#include "app/tools/ExportToText.h"
#include "bench/VaultGenerator.h"
#include "tests/faults/FaultFixtures.h"

#include <QDir>
#include <QFileInfo>

namespace faults {

namespace {

// A helper run that has not ended within this time is killed, and the test then fails on
// r.finished.
constexpr int kTimeoutMs = 60000;

// The reference export is written with these captions and compared byte for byte with the helper's
// output, so any difference in captions shows up as a mismatch.
const tessel::ExportCaptions kEnglish = {QStringLiteral("Description"), QStringLiteral("URL"),
                                         QStringLiteral("User ID"), QStringLiteral("Password"),
                                         QStringLiteral("Memo")};

} // namespace

void DiskFull::SetUp() {
    {
        // The braces close this connection before the larger vault is generated and before any
        // helper process opens the vault.
        vault::Connection db = tv.open();
        bench::GenerateInto(db, {20, 2000, 4, 11});
    }
    const QString big = out.filePath(QStringLiteral("big.ovk"));
    bench::GenerateVault(big, {40, 6000, 4, 12});
    // The restore case compares against these bytes after the file itself is gone.
    bigVault = FileBytes(big);
    bigBackup = out.filePath(QStringLiteral("big-backup.OVK"));
    // ASSERT stops SetUp here, so restore cases never run without a backup to read.
    ASSERT_EQ(tessel::CompFile(bigBackup, big, 6, {}), tessel::kBackupOk);
    QFile::remove(big);
}

// Export and backup always write the same fixed name in out, which lets a test place an older file
// there first; for example, "export" gives out/out.txt, and any name other than export or restore
// gives out/backup.OVK.
QString DiskFull::Target(const char* command) const {
    const QString name = QLatin1String(command);
    if (name == QLatin1String("restore"))
        return bigBackup;
    return out.filePath(name == QLatin1String("export") ? QStringLiteral("out.txt")
                                                        : QStringLiteral("backup.OVK"));
}

bool DiskFull::ExpectWholeOrNothing(const StarvedRun& run) {
    const QString command = QLatin1String(run.command);
    const QString target = Target(run.command);
    const std::string what = command.toStdString() + " capped at " + std::to_string(run.limit);
    const QByteArray vaultBefore = FileBytes(tv.path());
    const QByteArray targetBefore = FileBytes(target);
    // FileBytes returns an empty array for a missing file, so whether the target existed is
    // recorded separately.
    const bool targetExisted = QFileInfo::exists(target);
    const QStringList vaultFolder = FolderEntries(tv.folder() + QStringLiteral("/data"));
    const QStringList outFolder = FolderEntries(out.path());

    // The helper only reads --fsize as its first argument, so the cap must come before the
    // command.
    const HelperResult r = RunHelper(
        {QStringLiteral("--fsize"), QString::number(run.limit), command, tv.path(), target},
        kTimeoutMs);
    EXPECT_TRUE(r.finished) << what << ": did not end";
    EXPECT_EQ(r.signal, 0) << what << ": ended by signal\n" << r.output.toStdString();
    // value(0) gives an empty string when nothing was printed, so the comparisons below fail
    // instead of reading past the list.
    const QString message = r.messages.value(0);

    if (r.exitCode == 0) { // it fitted: the output must be complete and right
        // The export tells of its success, the backup of where it was written, and the restore
        // of what it restored and where the replaced vault is kept.
        EXPECT_EQ(r.messages.size(), 1) << what << "\n" << r.output.toStdString();
        if (command == QLatin1String("export")) {
            // The reference comes from the same vault, exported in this process without a cap.
            vault::Connection db = tv.open();
            const QString reference = out.filePath(QStringLiteral("reference.txt"));
            EXPECT_TRUE(tessel::WriteExport(vault::Items::Open(db), reference, kEnglish).written);
            EXPECT_EQ(FileBytes(target), FileBytes(reference)) << what;
            QFile::remove(reference);
            EXPECT_EQ(message.toStdString(), "Processed 2000 records.") << what;
        } else if (command == QLatin1String("backup")) {
            const QString back = out.filePath(QStringLiteral("back.ovk"));
            // A round trip: the written backup, unpacked, must equal the vault as it was before
            // the run.
            EXPECT_EQ(tessel::DecompFile(back, target, {}), tessel::kBackupOk) << what;
            EXPECT_TRUE(FileBytes(back) == vaultBefore) << what;
            QFile::remove(back);
        } else {
            EXPECT_TRUE(FileBytes(tv.path()) == bigVault) << what;
            EXPECT_EQ(IntegrityCheck(tv.path()), QLatin1String("ok")) << what;
        }
        return true;
    }

    // The helper returns 1 when the command fails or throws VaultError; 2 (usage) or 3 (setrlimit
    // refused) means the run itself was wrong.
    EXPECT_EQ(r.exitCode, 1) << what << "\n" << r.output.toStdString();
    EXPECT_EQ(r.messages.size(), 1) << what << "\n" << r.output.toStdString();
    QString expected;
    if (command == QLatin1String("export"))
        expected = QStringLiteral("Nothing was exported: the file \"%1\" could not be written "
                                  "(File too large).")
                       .arg(target);
    else if (command == QLatin1String("backup"))
        expected =
            QStringLiteral("The backup \"%1\" could not be written (status -1).").arg(target);
    else
        expected = QStringLiteral("The vault could not be restored from \"%1\" (status -1). The "
                                  "vault was left as it was.")
                       .arg(target);
    EXPECT_EQ(message.toStdString(), expected.toStdString()) << what;
    // Every snapshot taken before the run must match, including the folder listings, so a stray
    // temporary or journal file counts as a failure.
    EXPECT_TRUE(FileBytes(tv.path()) == vaultBefore) << what << ": the vault changed";
    EXPECT_EQ(IntegrityCheck(tv.path()), QLatin1String("ok")) << what;
    EXPECT_EQ(FileBytes(target), targetBefore) << what << ": the output changed";
    EXPECT_EQ(QFileInfo::exists(target), targetExisted) << what;
    EXPECT_EQ(FolderEntries(tv.folder() + QStringLiteral("/data")), vaultFolder)
        << what << ": something was left beside the vault";
    EXPECT_EQ(FolderEntries(out.path()), outFolder)
        << what << ": something was left beside the output";
    return false;
}

void DiskFull::ExpectCleanFailure(const StarvedRun& run) {
    // All per-condition checks have already run inside; this only adds that a run which fitted is
    // itself a failure.
    EXPECT_FALSE(ExpectWholeOrNothing(run))
        << run.command << " fitted under " << run.limit << " bytes";
}

} // namespace faults
