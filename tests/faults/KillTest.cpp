// A process killed in the middle of a large favourites import or of a restore: the vault opens,
// passes the engine's integrity check and holds the import whole or not at all (it is one
// transaction); a restore cut short leaves the old vault whole.
#include "app/tools/BackupFormat.h"
#include "bench/VaultGenerator.h"
#include "tests/common/TempVault.h"
#include "tests/faults/FaultFixtures.h"
#include "tests/faults/KillWork.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace faults;

TEST(Kill, AnImportKilledHalfwayLeavesNothingOfItInASoundVault) {
    TempVault tv;
    QTemporaryDir favorites;
    MakeFavorites(favorites.path(), 4000, 100);
    const KilledImport r = KillImport(tv.path(), favorites.path(), 4000, {-1, -1, true});
    EXPECT_TRUE(r.killedWhileWorking);
    EXPECT_EQ(r.items, 0);
    EXPECT_EQ(r.marked, 4000); // every favourite was read (and marked) before the first write
}

TEST(Kill, AnImportKilledWhileMarkingTheFavouritesLeavesEveryFileWhole) {
    TempVault tv;
    QTemporaryDir favorites;
    MakeFavorites(favorites.path(), 4000, 100);
    const KilledImport r = KillImport(tv.path(), favorites.path(), 4000, {1, -1});
    EXPECT_TRUE(r.killedWhileWorking);
    EXPECT_EQ(r.items, 0);
    EXPECT_GT(r.marked, 0);
    EXPECT_LT(r.marked, 4000);
}

TEST(Kill, ARestoreKilledHalfwayLeavesTheOldVaultWhole) {
    TempVault tv;
    {
        vault::Connection db = tv.open();
        bench::GenerateInto(db, {5, 50, 2, 21});
    }
    QTemporaryDir work;
    const QString big = work.filePath(QStringLiteral("big.ovk"));
    bench::GenerateVault(big, {500, 50000, 6, 22});
    const QByteArray bigBytes = FileBytes(big);
    const QString backup = work.filePath(QStringLiteral("big.OVK"));
    ASSERT_EQ(tessel::CompFile(backup, big, 6, {}), tessel::kBackupOk);

    EXPECT_TRUE(KillRestore(tv.path(), backup, bigBytes, bigBytes.size() / 3));
    // Cut short, the restore can be run again to its end.
    const HelperResult r = RunHelper({QStringLiteral("restore"), tv.path(), backup}, 60000);
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(FileBytes(tv.path()) == bigBytes);
}

// Killed after its last rename, a restore has done its work: the vault is the restored one and
// the replaced one is kept.
TEST(Kill, ARestoreKilledAfterItsRenameLeavesTheRestoredVaultAndKeepsTheOld) {
    TempVault tv;
    {
        vault::Connection db = tv.open();
        bench::GenerateInto(db, {5, 50, 2, 23});
    }
    QTemporaryDir work;
    const QString other = work.filePath(QStringLiteral("other.ovk"));
    bench::GenerateVault(other, {50, 3000, 4, 24});
    const QString backup = work.filePath(QStringLiteral("other.OVK"));
    ASSERT_EQ(tessel::CompFile(backup, other, 6, {}), tessel::kBackupOk);
    KillRestoreAfterRename(tv.path(), backup, FileBytes(other));
}
