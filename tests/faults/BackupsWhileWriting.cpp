/*
 * Checks that backups taken while a helper process keeps writing restore whole. The main check
 * fills a fresh vault, adds the writer's group, starts the writer and waits for its first commit.
 * Each round then counts the group's committed items on a connection of its own, runs the backup
 * command in a separate process, restores the copy into another temporary vault and compares it
 * with what was known beforehand.
 */
#include "tests/faults/BackupsWhileWriting.h"

#include "app/tools/BackupFormat.h"
#include "bench/VaultGenerator.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "tests/faults/ChildProcess.h"
#include "tests/faults/FaultFixtures.h"
#include "tests/faults/FaultItems.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace faults {

namespace {

constexpr int kTimeoutMs = 60000;
const QString kLabel = QStringLiteral("saved");

// Items of the writer's group in a restored vault: each must be one of the writer's items,
// whole, in the order it saved them, none missing before the last one.
int writerItemsWhole(const QList<StoredItem>& items, qint64 group) {
    // n is both the count so far and the index the next item of the group must match. An item out
    // of order, or one missing before the last, therefore shows as a field mismatch: items 0, 1, 3
    // fail at position 2.
    int n = 0;
    for (const StoredItem& item : items) {
        if (item.group != group)
            continue;
        const vault::ItemFields want = WriterItem(kLabel, n);
        EXPECT_EQ(item.fields.description, want.description) << "item " << n;
        EXPECT_EQ(item.fields.address, want.address) << "item " << n;
        EXPECT_EQ(item.fields.userId, want.userId) << "item " << n;
        EXPECT_EQ(item.fields.password, want.password) << "item " << n;
        EXPECT_EQ(item.fields.memo, want.memo) << "item " << n;
        ++n;
    }
    return n;
}

// The writer's items committed so far; -1 while the vault stays locked past the busy timeout.
int itemsInGroupOnce(const QString& vaultPath, qint64 group) {
    // A fresh connection per call, closed as it leaves this scope, so no lock is held between
    // polls. Any vault error, such as the writer holding the vault locked, becomes -1.
    try {
        vault::Connection db = vault::Connection::open(vaultPath);
        vault::Statement st =
            db.prepare(QStringLiteral("select count(*) from tabmx where LINK_ID=?1"));
        st.bind(1, group);
        return st.step() ? int(st.integer(0)) : -1;
    } catch (const vault::VaultError&) {
        return -1;
    }
}

// The same, asked again (not in a tight loop, which would keep the writer from its commit)
// until the vault answers.
int itemsInGroup(const QString& vaultPath, qint64 group) {
    int n = -1;
    // Retries every 50 ms for up to 60 s; n keeps the last answer, so -1 is left only when every
    // try failed.
    PollUntil([&] { return (n = itemsInGroupOnce(vaultPath, group)) >= 0; }, kTimeoutMs, 50000);
    return n;
}

} // namespace

bool RestoreInto(const QString& vaultPath, const QString& backup) {
    // EXPECT rather than ASSERT, so the caller decides whether to go on; the bool lets it skip the
    // checks on a copy that was never restored.
    const int status = tessel::RestoreVault(vaultPath, backup, {});
    EXPECT_EQ(status, tessel::kBackupOk) << "restoring " << backup.toStdString();
    return status == tessel::kBackupOk;
}

void ExpectSameItems(const QList<StoredItem>& got, const QList<StoredItem>& want) {
    // ASSERT here returns only from this helper, so the caller's remaining checks still run after
    // a size mismatch.
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].id, want[i].id);
        EXPECT_EQ(got[i].group, want[i].group);
        EXPECT_EQ(got[i].fields.description, want[i].fields.description);
        EXPECT_EQ(got[i].fields.address, want[i].fields.address);
        EXPECT_EQ(got[i].fields.userId, want[i].fields.userId);
        EXPECT_EQ(got[i].fields.password, want[i].fields.password);
        EXPECT_EQ(got[i].fields.memo, want[i].fields.memo);
    }
}

void ExpectBackupsWhileWriting(const QString& writer, int backups) {
    TempVault tv;
    qint64 group = 0;
    {
        vault::Connection db = tv.open();
        bench::GenerateInto(db, {10, 1500, 3, 31});
        ScriptedDialogs ui;
        group = vault::AddGroup(QStringLiteral("Writer"), QStringLiteral("0"), db, ui);
    }
    const QList<StoredItem> generated = ReadItems(tv.path());
    QTemporaryDir out;
    // The plain writer names its group by number, the program's and the library's by name.
    const QString groupArg =
        writer == QLatin1String("write") ? QString::number(group) : QStringLiteral("Writer");
    ChildProcess writing(HelperProgram(),
                         {writer, tv.path(), QStringLiteral("1000000"), kLabel, groupArg},
                         {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
    ASSERT_TRUE(writing.started());
    // Backups begin only after the writer's first commit, so every round overlaps a writer in
    // mid-stream.
    ASSERT_TRUE(
        PollUntil([&] { return itemsInGroupOnce(tv.path(), group) > 0; }, kTimeoutMs, 50000))
        << writing.output().toStdString();

    int firstCommitted = -1;
    int lastCommitted = -1;
    int whole = 0;
    for (int round = 0; round < backups; ++round) {
        SCOPED_TRACE(testing::Message() << "backup " << round);
        const int failuresBefore = ::testing::UnitTest::GetInstance()->failed_test_count();
        // Counted before the backup starts: everything committed by then must be in the copy,
        // while items committed during the backup may or may not be.
        const int committed = itemsInGroup(tv.path(), group);
        ASSERT_GE(committed, 0) << "the vault stayed locked";
        const QString backup = out.filePath(QStringLiteral("backup-%1.OVK").arg(round));
        const HelperResult r = RunHelper({QStringLiteral("backup"), tv.path(), backup}, kTimeoutMs);
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
        // The writer was asked for a million items and must still be running here, or later rounds
        // would back up a quiet vault.
        ASSERT_TRUE(writing.running()) << "the writer stopped: " << writing.output().toStdString();

        TempVault restored;
        // A refused restore is already a failure; the round counts neither as whole nor toward
        // firstCommitted.
        if (!RestoreInto(restored.path(), backup))
            continue;
        const bool sound = IntegrityCheck(restored.path()) == QLatin1String("ok");
        EXPECT_TRUE(sound);
        const QList<StoredItem> items = ReadItems(restored.path());
        // The generated items come first in the read order, so the copy's leading items must equal
        // them exactly.
        ExpectSameItems(items.mid(0, generated.size()), generated);
        const int held = writerItemsWhole(items, group);
        EXPECT_GE(held, committed) << "committed items are missing";
        // A round is whole only when the copy is sound, holds every counted item, and its checks
        // left the failed-test count unchanged.
        if (sound && held >= committed &&
            ::testing::UnitTest::GetInstance()->failed_test_count() == failuresBefore)
            ++whole;
        if (firstCommitted < 0)
            firstCommitted = committed;
        lastCommitted = committed;
        // Removing each copy keeps the folder to one backup at a time.
        QFile::remove(backup);
    }
    writing.kill();
    std::printf(
        "figure: %s: %d of %d backups restored whole; the writer had saved %d items at the first "
        "backup and %d at the last\n",
        writer.toUtf8().constData(), whole, backups, firstCommitted, lastCommitted);
    // The writer must have committed more by the last round than by the first, or the backups
    // never overlapped any writing.
    EXPECT_GT(lastCommitted, firstCommitted) << "the writer saved nothing during the backups";
}

} // namespace faults
