#include "QtApp.h"

#include "BackupFormat.h"
#include "BackupRestore.h"
#include "ScriptedDialogs.h"
#include "TempVault.h"
#include "databasefunc.h"
#include "zipform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessel;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class BackupCommand : public ::testing::Test {
protected:
    BackupCommand() {
        QtApp();
        BackupPath().clear(); // the file last chosen is remembered for the whole run
    }

    TempVault tv;
    ScriptedDialogs ui;
    QTemporaryDir dir;
    int logouts = 0;
    std::function<void()> logout = [this] { ++logouts; };
};

} // namespace

TEST_F(BackupCommand, BackupThenRestoreGivesTheVaultBackAndItOpens) {
    {
        vault::Connection db = tv.open();
        vault::AddGroup(QStringLiteral("Kept"), QStringLiteral("0"), db, ui);
    }
    const QByteArray original = readAll(tv.path());
    const QString backup = dir.filePath(QStringLiteral("backup.OVK"));
    ui.paths.push_back(backup);
    ASSERT_TRUE(BackupDataFile(ui, tv.path(), logout, nullptr));
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(BackupPath(), backup);
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].title, QStringLiteral("Select Backup File"));
    EXPECT_EQ(ui.fileRequests[0].initialName, QStringLiteral("backup.OVK"));
    // Nothing chosen yet: the home folder, never the program's own (not the user's to write).
    EXPECT_EQ(ui.fileRequests[0].folder, QDir::homePath());
    // The user is told what was written where.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(backup)) << ui.messages[0].toStdString();
    EXPECT_TRUE(ui.messages[0].contains(tv.path())) << ui.messages[0].toStdString();

    {
        vault::Connection db = tv.open();
        vault::AddGroup(QStringLiteral("Later"), QStringLiteral("0"), db, ui);
    }
    // Asked first; a No replaces nothing and keeps the user logged in.
    const QByteArray changed = readAll(tv.path());
    ui.paths.push_back(backup);
    ui.answers = {false};
    EXPECT_FALSE(RestoreDataFile(ui, tv.path(), logout, nullptr));
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(readAll(tv.path()), changed);
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[1].contains(tv.path()) && ui.messages[1].contains(backup))
        << ui.messages[1].toStdString();

    ui.paths.push_back(backup);
    ui.answers = {true};
    ASSERT_TRUE(RestoreDataFile(ui, tv.path(), logout, nullptr));
    EXPECT_EQ(logouts, 2);
    EXPECT_EQ(ui.fileRequests[2].title, QStringLiteral("Select Restore File"));
    // Restore starts where the backup went.
    EXPECT_EQ(ui.fileRequests[2].folder, QFileInfo(backup).absolutePath());
    EXPECT_EQ(readAll(tv.path()), original);
    ASSERT_EQ(ui.messages.size(), 4); // the question, then what was restored from where
    EXPECT_TRUE(ui.messages[3].contains(tv.path()) && ui.messages[3].contains(backup))
        << ui.messages[3].toStdString();
    vault::Connection db = tv.open();
    EXPECT_EQ(vault::CountRows(QStringLiteral("*"), QStringLiteral("tabmain"),
                               QStringLiteral("PID=0"), db),
              1);
}

TEST_F(BackupCommand, ABackupOntoTheVaultItselfIsRefusedBeforeTheLogout) {
    const QByteArray original = readAll(tv.path());
    ui.paths.push_back(tv.path());
    EXPECT_FALSE(BackupDataFile(ui, tv.path(), logout, nullptr));
    EXPECT_EQ(logouts, 0);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("vault file itself")));
    EXPECT_EQ(readAll(tv.path()), original);
}

TEST_F(BackupCommand, RestoringWhatIsNoBackupLeavesTheVaultAndSaysSo) {
    const QByteArray original = readAll(tv.path());
    const QString other = dir.filePath(QStringLiteral("notes.OVK"));
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("just some notes");
    f.close();
    ui.paths.push_back(other);
    EXPECT_FALSE(RestoreDataFile(ui, tv.path(), logout, nullptr));
    EXPECT_EQ(readAll(tv.path()), original);
    ASSERT_EQ(ui.messages.size(), 2); // the question, then the refusal
    EXPECT_TRUE(ui.messages[1].contains(QStringLiteral("not a backup")));
}

TEST_F(BackupCommand, CancelLeavesTheUserLoggedIn) {
    EXPECT_FALSE(BackupDataFile(ui, tv.path(), logout, nullptr));
    EXPECT_FALSE(RestoreDataFile(ui, tv.path(), logout, nullptr));
    EXPECT_EQ(logouts, 0);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(BackupCommand, TheProgressWindowShowsTheStatusAndClosesItself) {
    zipform form(zipform::Backup, tv.path(), QString(), nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Zipping..."));
    EXPECT_EQ(form.exec(), QDialog::Accepted); // closes by itself
    EXPECT_EQ(form.ResultStatus(), -1501);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblRisultato"))->text(),
              QStringLiteral("-1501"));
}
