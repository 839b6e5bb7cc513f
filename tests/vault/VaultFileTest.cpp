/*
 * Tests creating and opening vault files. A new vault holds one settings row and no other rows, is
 * encrypted on disk and is readable by its owner only; any file that is no usable vault is refused
 * with an error naming it and is left unchanged. A connection whose file is deleted or replaced
 * while it is open reports which of the two happened, both in a thrown VaultError and through an
 * ErrorSink. One test forks a child into its own mount namespace to check the reason given when
 * creation fails on a read-only file system. The last test covers the order in which the vault's
 * path is chosen.
 */
#include "vault/VaultFile.h"
#include "tests/common/TempVault.h"
#include "vault/Encodepass.h"
#include "vault/ErrorSink.h"
#include "vault/Items.h"
#include "vault/VaultPath.h"
#include "vault/databasefunc.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <sched.h>
#include <sqlcipher/sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vault;

namespace {

// The open result is not checked: a missing file reads as an empty array.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Returns only the permission bits; the file-type bits are masked off.
int mode(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

} // namespace

TEST(VaultFile, FreshVaultHoldsTheSettingsRowAndNothingElse) {
    TempVault tv;
    Connection db = tv.open();
    auto setting = [&](const char* column) {
        return GetField(QLatin1String(column), QStringLiteral("tabsys"), QStringLiteral("ID=1"),
                        db);
    };
    // Defaults of a fresh vault: the initial password "468", stored encoded; language " 0"; the
    // short tree; 300 in FIELD_COUNT; and both flags 0.
    EXPECT_EQ(setting("FIELD_1"), EncodePassword(QStringLiteral("468")));
    EXPECT_EQ(setting("LANGUAGE"), QStringLiteral(" 0"));
    EXPECT_EQ(setting("EXPEND"), QStringLiteral("0"));
    EXPECT_EQ(setting("FIELD_COUNT"), QStringLiteral("300"));
    EXPECT_EQ(setting("FIELD_CHECKNEVER"), QStringLiteral("0"));
    EXPECT_EQ(setting("FIELD_EXITAPP"), QStringLiteral("0"));
    // One query counts all three tables: tabmain and tabmx must be empty and tabsys must hold
    // exactly one row.
    Statement st = db.prepare(
        QStringLiteral("select (select count(*) from tabmain), (select count(*) from tabmx), "
                       "(select count(*) from tabsys)"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 0);
    EXPECT_EQ(st.integer(1), 0);
    EXPECT_EQ(st.integer(2), 1);
}

TEST(VaultFile, FreshVaultAndItsFoldersAreOwnerOnly) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/a/b/data.ovk");
    // A zero umask means the 0600 and 0700 modes checked below come from CreateVault itself, not
    // from the process mask; the old mask is restored at once.
    const mode_t old = ::umask(0);
    // CreateVault also makes the missing folders a and b.
    CreateVault(path);
    ::umask(old);
    EXPECT_EQ(mode(path), 0600);
    EXPECT_EQ(mode(dir.path() + QStringLiteral("/a")), 0700);
    EXPECT_EQ(mode(dir.path() + QStringLiteral("/a/b")), 0700);
}

TEST(VaultFile, CreateRefusesAnExistingFile) {
    TempVault tv;
    const QByteArray before = readAll(tv.path());
    EXPECT_THROW(CreateVault(tv.path()), VaultError);
    EXPECT_EQ(readAll(tv.path()), before);
}

TEST(VaultFile, FileIsEncryptedOnDisk) {
    TempVault tv;
    const QByteArray bytes = readAll(tv.path());
    // Neither the plain SQLite header text nor a table name may appear anywhere in the file.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("tabsys"));
}

// Every kind of file that is no usable vault is refused at open with a message naming the
// file, and the file is left exactly as it was.
TEST(VaultFile, DamagedOrForeignFilesAreRefusedAndUntouched) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> spoil;
    } cases[] = {
        {"truncated", [](const QString& p) { writeAll(p, readAll(p).left(700)); }},
        {"noise",
         [](const QString& p) {
             // Random bytes as long as the vault, drawn from a fixed seed so the case is the same
             // on every run.
             QByteArray noise(readAll(p).size(), Qt::Uninitialized);
             QRandomGenerator rng(7);
             for (auto& b : noise)
                 b = char(rng.bounded(256));
             writeAll(p, noise);
         }},
        {"empty", [](const QString& p) { writeAll(p, {}); }},
        {"plain text", [](const QString& p) { writeAll(p, "just some notes\n"); }},
        {"unencrypted database",
         [](const QString& p) {
             // Replaces the vault with a real SQLite database that has a tabsys table but no key.
             QFile::remove(p);
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(p).constData(), &db);
             sqlite3_exec(db, "create table tabsys (ID integer)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        TempVault tv;
        c.spoil(tv.path());
        // The bytes are taken after spoiling, so the comparison below shows that the failed open
        // changed nothing.
        const QByteArray before = readAll(tv.path());
        try {
            Connection::open(tv.path());
            ADD_FAILURE() << c.name << " opened";
        } catch (const VaultError& e) {
            EXPECT_TRUE(e.description().contains(tv.path())) << c.name << ": " << e.what();
        }
        EXPECT_EQ(readAll(tv.path()), before) << c.name;
    }
}

TEST(VaultFile, AVaultKeyedOtherwiseIsRefused) {
    TempVault tv;
    const QByteArray before = readAll(tv.path());
    // A wrong 64-byte key is refused and leaves the file as it was, and the right open still works
    // afterwards.
    EXPECT_THROW(Connection::openWithKey(tv.path(), QByteArray(64, 'a')), VaultError);
    EXPECT_EQ(readAll(tv.path()), before);
    EXPECT_NO_THROW(Connection::open(tv.path()));
}

TEST(VaultFile, MissingFileIsReportedAndNotCreated) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/none.ovk");
    EXPECT_THROW(Connection::open(path), VaultError);
    // The failed open must not leave a new file behind.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(VaultFile, ReadOnlyFileOrFolderIsRefused) {
    // File modes do not restrict root, so these checks cannot fail for it.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    TempVault tv;
    ::chmod(QFile::encodeName(tv.path()).constData(), 0400);
    EXPECT_THROW(Connection::open(tv.path()), VaultError);
    ::chmod(QFile::encodeName(tv.path()).constData(), 0600);
    const QString folder = QFileInfo(tv.path()).absolutePath();
    ::chmod(QFile::encodeName(folder).constData(), 0500);
    EXPECT_THROW(Connection::open(tv.path()), VaultError);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
}

// A write on a connection whose file was deleted or replaced meanwhile names the file and
// says what became of it, instead of the engine's bare "attempt to write a readonly database".
TEST(VaultFile, WriteAfterTheFileWasDeletedOrReplacedSaysSo) {
    struct Case {
        const char* name;
        bool replace;
        const char* expected;
        Failure kind; // what the program words for the user in the user's language
    };
    for (const Case& c :
         {Case{"deleted", false, "was deleted or moved away", Failure::VaultVanished},
          Case{"replaced", true, "was replaced by another file", Failure::VaultReplaced}}) {
        SCOPED_TRACE(c.name);
        TempVault tv;
        Connection db = tv.open();
        // The connection is opened first and its file is removed underneath it; in the replace
        // case, a fresh vault then takes the same path.
        ASSERT_TRUE(QFile::remove(tv.path()));
        if (c.replace)
            CreateVault(tv.path());
        try {
            db.exec(QStringLiteral("insert into tabmain (ID,PID,DESCRIPT) values (7,0,'x')"));
            ADD_FAILURE() << "the write succeeded";
        } catch (const VaultError& e) {
            EXPECT_TRUE(e.description().contains(tv.path())) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QLatin1String(c.expected)))
                << e.description().toStdString();
            // The kind and the path in details are what the program turns into a message for the
            // user.
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.details(), QStringList{tv.path()});
        }
        if (c.replace) { // the file now under the name is left as it was
            Connection now = tv.open();
            EXPECT_EQ(CountRows(QStringLiteral("ID"), QStringLiteral("tabmain"),
                                QStringLiteral("ID=7"), now),
                      0);
        }
    }
}

// An item saved into a vault deleted or replaced meanwhile is refused with the failure's kind,
// so that the program words it in the user's language, like any other write.
TEST(VaultFile, AnItemSavedIntoAVanishedOrReplacedVaultReportsWhatBecameOfIt) {
    // Collects each failure that save reports, so the test can require exactly one.
    struct Recorder : ErrorSink {
        std::vector<VaultError> seen;
        void failure(const VaultError& error) override { seen.push_back(error); }
    };
    for (const auto& [replace, kind] :
         {std::pair{false, Failure::VaultVanished}, std::pair{true, Failure::VaultReplaced}}) {
        SCOPED_TRACE(replace ? "replaced" : "deleted");
        TempVault tv;
        Connection db = tv.open();
        ASSERT_TRUE(QFile::remove(tv.path()));
        if (replace)
            CreateVault(tv.path());
        Recorder errors;
        ItemFields fields;
        fields.description = QStringLiteral("d");
        // save returns false and hands the failure to the sink.
        EXPECT_FALSE(
            Items::Open(db).save(QStringLiteral("add"), fields, {}, QStringLiteral("1"), errors));
        ASSERT_EQ(errors.seen.size(), 1u);
        EXPECT_EQ(errors.seen[0].kind(), kind);
        EXPECT_EQ(errors.seen[0].details(), QStringList{tv.path()});
    }
}

// Creation on a read-only file system reports that reason, whether the vault's folder exists
// there or would have to be made. A child process mounts a read-only file system in a mount
// namespace of its own and sends back what CreateVault said.
TEST(VaultFile, CreationOnAReadOnlyFileSystemTellsTheRealReason) {
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // After the fork, the child does the work and reports through the pipe; the parent only reads,
    // waits and checks.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Sends the text and ends the child with _exit, so the forked copy never returns into the
        // test framework; each early answer carries a skip reason.
        auto answer = [&](const QByteArray& text) {
            (void)!::write(pipeEnds[1], text.constData(), size_t(text.size()));
            ::_exit(0);
        };
        const uid_t uid = ::geteuid();
        // root needs only a new mount namespace; other users also need a user namespace to be
        // allowed to mount.
        if (::unshare(uid == 0 ? CLONE_NEWNS : (CLONE_NEWUSER | CLONE_NEWNS)) != 0)
            answer("skip: no mount namespace");
        if (uid != 0) {
            // Maps uid 0 inside the namespace to the caller's uid outside, one id wide, after
            // writing "deny" to setgroups.
            const QByteArray map = "0 " + QByteArray::number(uid) + " 1";
            QFile deny(QStringLiteral("/proc/self/setgroups"));
            if (deny.open(QIODevice::WriteOnly))
                deny.write("deny");
            deny.close();
            QFile uidMap(QStringLiteral("/proc/self/uid_map"));
            if (!uidMap.open(QIODevice::WriteOnly) || uidMap.write(map) != map.size())
                answer("skip: no user mapping");
        }
        // Makes all mounts private so nothing below leaks out of the namespace, lays an empty
        // tmpfs over the temporary folder, makes the existing subfolder while it is still
        // writable, then remounts it read-only.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, nullptr) != 0 ||
            ::mkdir((mountPoint + "/existing").constData(), 0700) != 0 ||
            ::mount(nullptr, mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            answer("skip: no read-only mount");
        QByteArray said;
        // The first path's folder exists; the second needs two folders made before the file.
        for (const char* file : {"/existing/data.ovk", "/missing/deeper/data.ovk"}) {
            try {
                CreateVault(dir.path() + QLatin1String(file));
                said += "created\n";
            } catch (const VaultError& e) {
                // The description, then the reason as the program words it for the user.
                const bool named = e.kind() == Failure::VaultNotCreated &&
                                   e.details().value(0) == dir.path() + QLatin1String(file);
                said += e.description().toUtf8() + "\t" +
                        (named ? e.details().value(1).toUtf8() : QByteArray("not named")) + "\n";
            }
        }
        answer(said);
    }
    ::close(pipeEnds[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (said.startsWith("skip: "))
        GTEST_SKIP() << said.mid(6).toStdString();
    // Exactly two lines are expected, each with the EROFS message inside the description and as
    // the reason itself.
    const QList<QByteArray> lines = said.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << said.toStdString();
    const QByteArray reason = ::strerror(EROFS);
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split('\t');
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        EXPECT_TRUE(parts[0].contains(reason)) << line.toStdString();
        EXPECT_EQ(parts[1], reason) << line.toStdString();
    }
}

TEST(VaultPath, ExplicitThenEnvironmentThenPortableThenUserData) {
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/bin");
    qputenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/xdg")).toUtf8());
    qunsetenv(kVaultEnvironmentVariable);
    // With no argument, no variable and no portable file, the path falls under XDG_DATA_HOME.
    EXPECT_EQ(ResolveVaultPath({}, program), dir.path() + QStringLiteral("/xdg/orvik/data.ovk"));

    QDir().mkpath(program + QStringLiteral("/data"));
    // A data/data.ovk beside the program, once that file exists, wins over the user data folder.
    writeAll(program + QStringLiteral("/data/data.ovk"), "x");
    EXPECT_EQ(ResolveVaultPath({}, program), program + QStringLiteral("/data/data.ovk"));

    // The environment variable wins over the portable file, and an explicit path wins over both.
    qputenv(kVaultEnvironmentVariable, (dir.path() + QStringLiteral("/env.ovk")).toUtf8());
    EXPECT_EQ(ResolveVaultPath({}, program), dir.path() + QStringLiteral("/env.ovk"));
    EXPECT_EQ(ResolveVaultPath(dir.path() + QStringLiteral("/cli.ovk"), program),
              dir.path() + QStringLiteral("/cli.ovk"));
    // Both variables are unset again so later tests do not pick them up.
    qunsetenv(kVaultEnvironmentVariable);
    qunsetenv("XDG_DATA_HOME");
}
