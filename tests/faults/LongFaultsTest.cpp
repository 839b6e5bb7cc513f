// The faults of faults_tests at length, run by scripts/faults.sh one case at a time: writers of
// 1,000 items each, many kill points, and every cap on the file size from nothing to enough.
// FAULTS_ROUNDS sets the number of kill points (default 12).
#include "BackupFormat.h"
#include "ConcurrentWriters.h"
#include "DiskFull.h"
#include "FaultFixtures.h"
#include "KillWork.h"
#include "TempVault.h"
#include "VaultGenerator.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using namespace faults;

namespace {

int rounds() {
    const int n = qEnvironmentVariableIntValue("FAULTS_ROUNDS");
    return n > 0 ? n : 12;
}

} // namespace

TEST(LongConcurrentWrite, TwoProcessesOfAThousandItemsEachLoseNothing) {
    ExpectBothWritersWhole(1000);
}

TEST(LongKill, ImportsKilledAtManyPointsLeaveWholeItems) {
    constexpr int kFavorites = 3000;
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
            EXPECT_EQ(r.items, 0);
        }
        std::printf("round %d: killed with %d items in the vault, %d favourites marked\n", round,
                    r.items, r.marked);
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
        const qint64 at = round == 0 ? 0 : qint64(rng.bounded(quint32(bigBytes.size() + 1)));
        SCOPED_TRACE(testing::Message() << "round " << round << ", kill at " << at << " bytes");
        const bool old = KillRestore(tv.path(), backup, bigBytes, at);
        oldKept += old ? 1 : 0;
        std::printf("round %d: killed at %lld bytes written, %s vault\n", round, (long long)at,
                    old ? "old" : "restored");
        WriteBytes(tv.path(), oldBytes);
    }
    EXPECT_GT(oldKept, 0) << "no kill came before the restore was done";
}

TEST_F(DiskFull, EveryCapLeavesTheWholeOutputOrNothing) {
    const qint64 vaultSize = QFileInfo(tv.path()).size();
    const QByteArray oldVault = FileBytes(tv.path());
    for (const char* command : {"export", "backup", "restore"}) {
        bool fitted = false;
        for (qint64 limit = 0; !fitted; limit = limit == 0 ? 1 : limit * 3 / 2 + 1000) {
            fitted = ExpectWholeOrNothing({command, limit});
            if (fitted)
                WriteBytes(tv.path(), oldVault);
            ASSERT_LT(limit, 4 * (vaultSize + qint64(bigVault.size())))
                << command << " never fitted";
        }
    }
}
