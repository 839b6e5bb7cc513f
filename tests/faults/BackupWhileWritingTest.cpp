// Backups of a vault that another process is writing, or that a writer left half-written when
// it died: what each backup holds must restore to a sound vault with every committed item.
#include "bench/VaultGenerator.h"
#include "tests/common/TempVault.h"
#include "tests/faults/BackupsWhileWriting.h"
#include "tests/faults/ChildProcess.h"
#include "tests/faults/FaultFixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace faults;

namespace {
constexpr int kTimeoutMs = 60000;
}

// Ten here, to keep the suite quick on a busy machine; scripts/faults.sh takes fifty with each
// kind of writer.
TEST(BackupWhileWriting, BackupsWhileAnotherProcessSavesAllRestoreWhole) {
    ExpectBackupsWhileWriting(QStringLiteral("write"), 10);
}

// A writer that dies in the middle of a change leaves pages of it in the vault file and the
// committed pages in the journal beside it; the engine rolls them back at its next open.
TEST(BackupWhileWriting, ABackupAfterAWriterDiedHoldsTheCommittedVault) {
    TempVault tv;
    {
        vault::Connection db = tv.open();
        bench::GenerateInto(db, {10, 800, 3, 32});
    }
    const QList<StoredItem> committed = ReadItems(tv.path());
    const HelperResult crash =
        RunHelper({QStringLiteral("crash-in-write"), tv.path(), QStringLiteral("-")}, kTimeoutMs);
    ASSERT_EQ(crash.signal, SIGKILL) << crash.output.toStdString();
    ASSERT_TRUE(QFileInfo::exists(tv.path() + QStringLiteral("-journal")));

    QTemporaryDir out;
    const QString backup = out.filePath(QStringLiteral("backup.OVK"));
    const HelperResult r = RunHelper({QStringLiteral("backup"), tv.path(), backup}, kTimeoutMs);
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();

    TempVault restored;
    ASSERT_TRUE(RestoreInto(restored.path(), backup));
    EXPECT_EQ(IntegrityCheck(restored.path()), QLatin1String("ok"));
    ExpectSameItems(ReadItems(restored.path()), committed);
    // The vault itself was rolled back too, not only its copy.
    EXPECT_FALSE(QFileInfo::exists(tv.path() + QStringLiteral("-journal")));
    ExpectSameItems(ReadItems(tv.path()), committed);
}
