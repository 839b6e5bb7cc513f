// A disk that fills during export, backup and restore, made by capping the size of every file
// the working process may write (RLIMIT_FSIZE): the user is told, nothing half-written is left,
// and the vault stays exactly as it was.
#include "tests/faults/DiskFull.h"
#include "app/tools/BackupFormat.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/faults/FaultFixtures.h"
#include "tests/faults/FaultItems.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace faults;

TEST_F(DiskFull, ExportBackupAndRestoreFailCleanlyWhenTheDiskFills) {
    const StarvedRun cases[] = {
        {"export", 16 * 1024}, {"export", 0},           {"backup", 64 * 1024},
        {"backup", 0},         {"restore", 128 * 1024}, {"restore", 0},
    };
    for (const StarvedRun& run : cases)
        ExpectCleanFailure(run);
}

TEST_F(DiskFull, AnOlderOutputFileSurvivesAFailedExportOrBackup) {
    for (const char* command : {"export", "backup"}) {
        WriteBytes(Target(command), "the older file\n");
        ExpectCleanFailure({command, 8 * 1024});
    }
}

// A small backup whose header claims far more than its stream could hold (2^64-1 bytes from 4 MiB
// of zeros packed into a few KiB) is refused before a byte is written: under a cap of 1 MiB on
// the files the restore may write, it never reaches the cap.
TEST_F(DiskFull, ABackupClaimingMoreThanItsStreamCanHoldIsRefusedBeforeWriting) {
    const QString zeros = out.filePath(QStringLiteral("zeros"));
    WriteBytes(zeros, QByteArray(4 << 20, '\0'));
    const QString bomb = out.filePath(QStringLiteral("bomb.OVK"));
    ASSERT_EQ(tessel::CompFile(bomb, zeros, 9, {}), tessel::kBackupOk);
    QByteArray bytes = FileBytes(bomb);
    bytes.replace(12, 8, QByteArray(8, '\xff'));
    WriteBytes(bomb, bytes);
    const QByteArray vaultBefore = FileBytes(tv.path());
    const QStringList vaultFolder = FolderEntries(tv.folder() + QStringLiteral("/data"));

    const HelperResult r = RunHelper({QStringLiteral("--fsize"), QString::number(1 << 20),
                                      QStringLiteral("restore"), tv.path(), bomb},
                                     60000);
    EXPECT_EQ(r.exitCode, 1) << r.output.toStdString();
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("\"%1\" is not a backup of the vault, or a "
                                                     "damaged one. The vault was left as it was.")
                                          .arg(bomb)});
    EXPECT_TRUE(FileBytes(tv.path()) == vaultBefore);
    EXPECT_EQ(FolderEntries(tv.folder() + QStringLiteral("/data")), vaultFolder);
}

// Items saved one by one while the vault cannot grow: the save that does not fit is refused with
// the reason, naming the vault; every item before it is whole, and the program's editor keeps
// what was typed.
TEST_F(DiskFull, SavesStopCleanlyWhenTheVaultCannotGrow) {
    const QList<StoredItem> before = ReadItems(tv.path());
    qint32 group = 0;
    {
        vault::Connection db = tv.open();
        ScriptedDialogs ui;
        group = vault::AddGroup(QStringLiteral("Shared"), QStringLiteral("0"), db, ui);
    }
    const qint64 cap = QFileInfo(tv.path()).size() + 64 * 1024;
    const QStringList writers[] = {
        {QStringLiteral("write"), tv.path(), QStringLiteral("3000"), QStringLiteral("direct"),
         QString::number(group)},
        {QStringLiteral("window-write"), tv.path(), QStringLiteral("3000"),
         QStringLiteral("window"), QStringLiteral("Shared")},
    };
    for (const QStringList& args : writers) {
        const HelperResult r =
            RunHelper(QStringList{QStringLiteral("--fsize"), QString::number(cap)} + args, 120000);
        const std::string what = args[0].toStdString();
        EXPECT_TRUE(r.finished) << what;
        EXPECT_EQ(r.exitCode, 1) << what << "\n" << r.output.toStdString();
        ASSERT_EQ(r.messages.size(), 1) << what << "\n" << r.output.toStdString();
        EXPECT_EQ(r.messages[0].toStdString(),
                  QStringLiteral("The vault file \"%1\" could not be read or written: File too "
                                 "large.")
                      .arg(tv.path())
                      .toStdString());
        if (args[0] == QLatin1String("window-write")) {
            EXPECT_TRUE(r.output.contains(QLatin1String("editor: kept the item")))
                << r.output.toStdString();
        }
        EXPECT_EQ(IntegrityCheck(tv.path()), QLatin1String("ok")) << what;
    }

    const QList<StoredItem> after = ReadItems(tv.path());
    ASSERT_GE(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i].fields.memo, before[i].fields.memo) << "item " << i << " changed";
    int filed[2] = {0, 0};
    for (qsizetype i = before.size(); i < after.size(); ++i) {
        const vault::ItemFields& f = after[i].fields;
        const int writer = f.description.startsWith(QLatin1String("direct ")) ? 0 : 1;
        const vault::ItemFields expected = WriterItem(
            writer == 0 ? QStringLiteral("direct") : QStringLiteral("window"), filed[writer]++);
        EXPECT_EQ(f.description, expected.description);
        EXPECT_EQ(f.address, expected.address);
        EXPECT_EQ(f.userId, expected.userId);
        EXPECT_EQ(f.password, expected.password);
        EXPECT_EQ(f.memo, expected.memo);
        EXPECT_EQ(after[i].group, group);
    }
    EXPECT_GT(filed[0], 0);
    EXPECT_LT(filed[0], 3000);
}
