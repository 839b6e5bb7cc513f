/*
 * Drives the backup and restore commands end to end against a temporary vault. ScriptedDialogs
 * feeds queued file paths and yes/no answers, and records file requests and messages. A counting
 * callback records each logout. The tests check what is asked and said, when the logout happens,
 * and the vault's bytes on disk. Other tests cover refusing sound backups that hold no usable
 * vault and keeping the replaced vault owner-only. They also cover refusing to write through a
 * link, the progress window's status and the language of every report.
 */
#include "tests/common/TestApplication.h"

#include "app/tools/BackupFormat.h"
#include "app/tools/BackupRestore.h"
#include "app/tools/ExportToText.h"
#include "app/tools/ShowFileDialog.h"
#include "app/tools/zipform.h"
#include "lang/LanguageBase.h"
#include "lang/Messages.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/Items.h"
#include "vault/SealedVault.h"
#include "vault/VaultFile.h"
#include "vault/databasefunc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tessel;

namespace {

// A file that can't be opened reads as empty, so comparisons against it fail rather than abort.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class BackupCommand : public ::testing::Test {
protected:
    BackupCommand() {
        TestApp();
        // Clearing it lets each test's first file request start from the home folder, as the first
        // test expects.
        BackupPath().clear(); // the file last chosen is remembered for the whole run
    }

    TempVault tv;
    ScriptedDialogs ui;
    QTemporaryDir dir;
    // logouts counts how often a command called the logout callback, which shows whether it went
    // past its checks.
    int logouts = 0;
    std::function<void()> logout = [this] { ++logouts; };
};

} // namespace

// Backup, a declined restore and an accepted restore run in sequence, so the indexes into
// fileRequests and messages grow across the test.
TEST_F(BackupCommand, BackupThenRestoreGivesTheVaultBackAndItOpens) {
    {
        vault::Connection db = tv.open();
        vault::AddGroup(QStringLiteral("Kept"), QStringLiteral("0"), db, ui);
    }
    const QByteArray original = readAll(tv.path());
    const QString backup = dir.filePath(QStringLiteral("backup.OVK"));
    ui.paths.push_back(backup);
    // A successful backup logs out once and remembers the chosen file as BackupPath.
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
    // A No returns false with logouts still at 1, so the logout happens only after the question is
    // answered.
    EXPECT_FALSE(RestoreDataFile(ui, tv.path(), logout, nullptr));
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(readAll(tv.path()), changed);
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[1].contains(tv.path()) && ui.messages[1].contains(backup))
        << ui.messages[1].toStdString();

    ui.paths.push_back(backup);
    ui.answers = {true};
    // This is the third file request and the fourth message: the backup's report, the declined
    // question, this question, this report.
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
    // The group added after the backup is gone: only the one top-level row from before it remains.
    EXPECT_EQ(vault::CountRows(QStringLiteral("*"), QStringLiteral("tabmain"),
                               QStringLiteral("PID=0"), db),
              1);
}

TEST_F(BackupCommand, ABackupOntoTheVaultItselfIsRefusedBeforeTheLogout) {
    const QByteArray original = readAll(tv.path());
    ui.paths.push_back(tv.path());
    // Choosing the vault's own path fails with no logout and one message, and the vault's bytes
    // stay.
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
    // The file exists but is no backup; the refusal comes as the second message, after the
    // question.
    EXPECT_FALSE(RestoreDataFile(ui, tv.path(), logout, nullptr));
    EXPECT_EQ(readAll(tv.path()), original);
    ASSERT_EQ(ui.messages.size(), 2); // the question, then the refusal
    EXPECT_TRUE(ui.messages[1].contains(QStringLiteral("not a backup")));
}

TEST_F(BackupCommand, CancelLeavesTheUserLoggedIn) {
    // With no path queued the file request yields nothing, and both commands return false without
    // a message or logout.
    EXPECT_FALSE(BackupDataFile(ui, tv.path(), logout, nullptr));
    EXPECT_FALSE(RestoreDataFile(ui, tv.path(), logout, nullptr));
    EXPECT_EQ(logouts, 0);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(BackupCommand, TheProgressWindowShowsTheStatusAndClosesItself) {
    // An empty output name gives -1501, the no-output-file status, so the run ends at once and
    // exec still returns Accepted.
    zipform form(zipform::Backup, tv.path(), QString(), nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Zipping..."));
    EXPECT_EQ(form.exec(), QDialog::Accepted); // closes by itself
    EXPECT_EQ(form.ResultStatus(), -1501);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblRisultato"))->text(),
              QStringLiteral("-1501"));
}

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A database at path keyed with keyHex, made by the given statements.
void buildDatabase(const QString& path, const QByteArray& keyHex, const QStringList& statements) {
    // The vault is built straight from SQL, so the key and tables can differ from what the program
    // makes.
    vault::Connection db = vault::Connection::openRaw(path, keyHex, true);
    for (const QString& sql : statements)
        db.exec(sql);
}

// The three tables the vault needs, with tabmx carrying five blob fields.
const QStringList kVaultTables = {
    QStringLiteral("create table tabmain (ID integer primary key, PID integer, DESCRIPT text, "
                   "IFEXPEND text)"),
    QStringLiteral("create table tabmx (ID integer primary key, LINK_ID integer, FIELD_1 blob, "
                   "FIELD_2 blob, FIELD_3 blob, FIELD_4 blob, FIELD_5 blob)"),
    QStringLiteral("create table tabsys (ID integer primary key, FIELD_1 text, LANGUAGE text, "
                   "EXPEND text, FIELD_COUNT text, FIELD_CHECKNEVER integer, FIELD_EXITAPP "
                   "integer)"),
};

// A vault of several pages with one byte of its last page changed: it opens, but reading that
// page fails.
void damagedVault(const QString& path) {
    vault::CreateVault(path);
    {
        vault::Connection db = vault::Connection::open(path);
        vault::Transaction tx(db);
        // Twenty 3000-byte blobs, each of its own letter, spread the data over several pages in
        // one committed transaction.
        for (int i = 0; i < 20; ++i) {
            vault::Statement st =
                db.prepare(QStringLiteral("insert into tabmx (LINK_ID,FIELD_5) values (0,?1)"));
            st.bindBlob(1, QByteArray(3000, char('a' + i)));
            st.step();
        }
        tx.commit();
    }
    QByteArray bytes = readAll(path);
    // Flipping one byte 100 bytes from the end spoils the last page but not the header.
    bytes[bytes.size() - 100] = char(bytes[bytes.size() - 100] ^ 0x5a);
    writeFile(path, bytes);
}

} // namespace

// Each candidate is packed into a well-formed backup: the backup itself is sound, what it
// holds is not.
TEST_F(BackupCommand, ARestoreOfWhatIsNoSoundVaultIsRefusedAndTheVaultStays) {
    // A key of 64 'a' characters, unlike the vault's own.
    const QByteArray otherKey(64, 'a');
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"a text file", [](const QString& p) { writeFile(p, "hello, no vault here\n"); }},
        {"an empty file", [](const QString& p) { writeFile(p, {}); }},
        {"a vault keyed otherwise",
         [&](const QString& p) { buildDatabase(p, otherKey, kVaultTables); }},
        {"a vault whose items have no memo column",
         [](const QString& p) {
             // The same tables, but tabmx lacks FIELD_5.
             QStringList tables = kVaultTables;
             tables[1] = QStringLiteral("create table tabmx (ID integer primary key, LINK_ID "
                                        "integer, FIELD_1 blob, FIELD_2 blob, FIELD_3 blob, "
                                        "FIELD_4 blob)");
             buildDatabase(p, vault::Connection::vaultKeyHex(), tables);
         }},
        {"a vault damaged in a later page", damagedVault},
    };
    const QByteArray original = readAll(tv.path());
    const QString folder = QFileInfo(tv.path()).absolutePath();
    // A snapshot of the vault's folder, so any file left beside the vault by a refused restore
    // shows.
    const QStringList entries = QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    for (const auto& c : cases) {
        const QString candidate = dir.filePath(QStringLiteral("candidate"));
        QFile::remove(candidate);
        c.make(candidate);
        const QString backup = dir.filePath(QStringLiteral("candidate.OVK"));
        // Each candidate is packed with CompFile, so the backup format itself passes and only the
        // contents should fail.
        ASSERT_EQ(CompFile(backup, candidate, 6, {}), kBackupOk) << c.what;
        ui.messages.clear();
        ui.paths.push_back(backup);
        EXPECT_FALSE(RestoreDataFile(ui, tv.path(), logout, nullptr)) << c.what;
        EXPECT_EQ(readAll(tv.path()), original) << c.what;
        EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), entries)
            << c.what << ": something was left beside the vault";
        ASSERT_EQ(ui.messages.size(), 2) << c.what; // the question first, then the refusal
        // The message names the backup and ends with the fixed sentence; the reason between them
        // varies by case.
        EXPECT_TRUE(ui.messages[1].startsWith(QStringLiteral("\"%1\" is a sound backup, but "
                                                             "what it holds is no vault")
                                                  .arg(backup)))
            << c.what << ": " << ui.messages[1].toStdString();
        EXPECT_TRUE(ui.messages[1].endsWith(QStringLiteral("The vault was left as it was.")));
    }
    // After five refused restores the untouched vault still opens.
    EXPECT_NO_THROW(tv.open());
}

// The backup holds the sealed file as it is: after a restore the vault opens with the master
// password it had at the backup (not the one set since), and every item reads whole.
TEST_F(BackupCommand, ARestoredSealedVaultOpensWithThePasswordItHadAtTheBackup) {
    const QString path = dir.filePath(QStringLiteral("sealed.ovk"));
    // Non-ASCII passwords check that the sealed vault's unlock handles Unicode text.
    const QString atBackup = QStringLiteral("Пароль при копии");
    const QString later = QStringLiteral("later-密码");
    vault::CreateSealedVault(path, atBackup, vault::LeastSealCost());
    const vault::ItemFields kept{QStringLiteral("Heron Bank"),
                                 QStringLiteral("https://heron.example"), QStringLiteral("egret"),
                                 QStringLiteral("s3cret-π"), QStringLiteral("memo")};
    {
        vault::Connection db = vault::Connection::open(path);
        const QString group =
            QString::number(vault::AddGroup(QStringLiteral("g"), QStringLiteral("0"), db, ui));
        ASSERT_TRUE(vault::Items(db, vault::Unlock(db, atBackup).keys)
                        .save(QStringLiteral("add"), kept, {}, group, ui));
    }
    const QString backup = dir.filePath(QStringLiteral("sealed-backup.OVK"));
    ui.paths.push_back(backup);
    ASSERT_TRUE(BackupDataFile(ui, path, logout, nullptr));
    {
        vault::Connection db = vault::Connection::open(path);
        // The key is rewrapped under the later password after the backup, and unlocking with it is
        // confirmed before the restore.
        vault::RewrapVaultKey(db, vault::Unlock(db, atBackup).keys, later);
        ASSERT_EQ(vault::Unlock(db, later).status, vault::UnlockResult::Status::Unlocked);
    }
    ui.paths.push_back(backup);
    ui.answers = {true};
    ASSERT_TRUE(RestoreDataFile(ui, path, logout, nullptr));

    vault::Connection db = vault::Connection::open(path);
    EXPECT_EQ(vault::FormOf(db), vault::VaultForm::Sealed);
    // The restored file holds the wrapping from the backup, so only the earlier password opens it.
    EXPECT_EQ(vault::Unlock(db, later).status, vault::UnlockResult::Status::WrongPassword);
    const vault::UnlockResult r = vault::Unlock(db, atBackup);
    ASSERT_EQ(r.status, vault::UnlockResult::Status::Unlocked);
    const std::optional<vault::Item> item = vault::Items(db, r.keys).read(1);
    ASSERT_TRUE(item);
    // unreadable counts fields that failed to decrypt; zero with every field equal means the item
    // came back whole.
    EXPECT_EQ(item->unreadable, 0u);
    for (int f = 0; f < vault::kItemFieldCount; ++f)
        EXPECT_EQ(item->fields[f], kept[f]) << "field " << f;
}

TEST_F(BackupCommand, ARestoreKeepsTheReplacedVaultOwnerOnlyAndSaysWhere) {
    const QByteArray original = readAll(tv.path());
    const QString backup = dir.filePath(QStringLiteral("backup.OVK"));
    ui.paths.push_back(backup);
    ASSERT_TRUE(BackupDataFile(ui, tv.path(), logout, nullptr));
    {
        vault::Connection db = tv.open();
        vault::AddGroup(QStringLiteral("Added after the backup"), QStringLiteral("0"), db, ui);
    }
    const QByteArray replaced = readAll(tv.path());
    ui.paths.push_back(backup);
    ui.messages.clear(); // what the backup said
    ASSERT_TRUE(RestoreDataFile(ui, tv.path(), logout, nullptr));
    EXPECT_EQ(readAll(tv.path()), original);

    const QString kept = KeptVaultPath(tv.path());
    // The replaced vault sits beside it under the same name plus ".before-restore", holding the
    // bytes it had just before the restore.
    EXPECT_EQ(kept, tv.path() + QStringLiteral(".before-restore"));
    EXPECT_EQ(readAll(kept), replaced);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &st), 0);
    // Only the owner may read or write the kept copy.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(ui.messages.size(), 2); // the question first, then what was done
    // The report is one sentence for the restore and one naming where the replaced vault is kept.
    EXPECT_EQ(ui.messages[1], QStringLiteral("The vault \"%1\" was restored from \"%2\". Log in "
                                             "to open it. The vault it replaced is kept as \"%3\" "
                                             "until you next log in.")
                                  .arg(tv.path(), backup, kept));
}

// In a folder others can write to, a name may already be a link to a file of the user's (or
// anyone's) that the output would otherwise replace.
TEST_F(BackupCommand, ExportAndBackupNeverWriteThroughALinkUnderTheChosenName) {
    const QString victim = dir.filePath(QStringLiteral("victim"));
    const struct {
        const char* what;
        QString name;
        std::function<void(const QString&)> run;
    } cases[] = {
        {"backup", QStringLiteral("backup.OVK"),
         [this](const QString& link) {
             ui.paths.push_back(link);
             EXPECT_FALSE(BackupDataFile(ui, tv.path(), logout, nullptr));
             EXPECT_EQ(logouts, 0);
         }},
        {"export", QStringLiteral("out.txt"),
         [this](const QString& link) {
             vault::Connection db = tv.open();
             ExportToText(vault::Items::Open(db), link, ui);
         }},
    };
    // The victim is rewritten each round, and each case uses its own link name, so both start from
    // the same state.
    for (const auto& c : cases) {
        writeFile(victim, "a file the link points to\n");
        const QString link = dir.filePath(c.name);
        ASSERT_TRUE(QFile::link(victim, link));
        ui.messages.clear();
        c.run(link);
        // The target keeps its bytes and the link still points at it, and exactly one message
        // names the link.
        EXPECT_EQ(readAll(victim), QByteArray("a file the link points to\n")) << c.what;
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), victim) << c.what;
        EXPECT_EQ(ui.messages, QStringList{LinkRefusedText(link)}) << c.what;
    }
}

// What backup and restore refuse and report is said in the user's language: a link under the
// chosen name, a sound backup of something that is no vault, and a done restore that keeps the
// vault it replaced.
TEST_F(BackupCommand, RefusalsAndReportsAreInTheChosenLanguage) {
    const QString backup = dir.filePath(QStringLiteral("backup.OVK"));
    ui.paths.push_back(backup);
    ASSERT_TRUE(BackupDataFile(ui, tv.path(), logout, nullptr));
    const QString link = dir.filePath(QStringLiteral("link.OVK"));
    // The link points at a file that doesn't exist, and the backup still refuses it.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere")), link));
    const QString text = dir.filePath(QStringLiteral("text"));
    writeFile(text, "no vault here\n");
    const QString textBackup = dir.filePath(QStringLiteral("text.OVK"));
    ASSERT_EQ(CompFile(textBackup, text, 6, {}), kBackupOk);

    for (qint16 base : {qint16(0), qint16(200), qint16(300), qint16(400)}) {
        SCOPED_TRACE(base);
        // LanguageBase is global, and each base picks one language's text from lang::Message.
        lang::LanguageBase = base;
        ui.messages.clear();
        ui.paths.push_back(link);
        EXPECT_FALSE(BackupDataFile(ui, tv.path(), logout, nullptr));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0], lang::Message(lang::Msg::LinkRefused, base).arg(link));

        ui.messages.clear();
        ui.paths.push_back(textBackup);
        EXPECT_FALSE(RestoreDataFile(ui, tv.path(), logout, nullptr));
        ASSERT_EQ(ui.messages.size(), 2); // the question, then the refusal
        const QString notAVault = lang::Message(lang::Msg::RestoreNotAVault, base);
        // The text is split at %2. The part before it, with %1 filled, must open the message, and
        // the part after must close it, leaving the reason free.
        const qsizetype reason = notAVault.indexOf(QStringLiteral("%2"));
        EXPECT_TRUE(ui.messages[1].startsWith(notAVault.left(reason).arg(textBackup)))
            << ui.messages[1].toStdString();
        EXPECT_TRUE(ui.messages[1].endsWith(notAVault.mid(reason + 2)))
            << ui.messages[1].toStdString();

        ui.messages.clear();
        ui.paths.push_back(backup);
        EXPECT_TRUE(RestoreDataFile(ui, tv.path(), logout, nullptr));
        ASSERT_EQ(ui.messages.size(), 2);
        EXPECT_EQ(
            ui.messages[1],
            lang::Message(lang::Msg::RestoreDone, base).arg(tv.path(), backup) + u' ' +
                lang::Message(lang::Msg::RestoreKeptReplaced, base).arg(KeptVaultPath(tv.path())));
    }
    // Setting it back to 0 means later tests see the texts they match literally.
    lang::LanguageBase = 0;
}
