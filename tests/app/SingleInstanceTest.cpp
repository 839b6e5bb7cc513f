#include "app/SingleInstance.h"
#include "app/LockFolder.h"
#include "vault/VaultFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace tessel;
using Claim = SingleInstance::Claim;

namespace {

int modeOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

QString uid() {
    return QString::number(::geteuid());
}

} // namespace

TEST(SingleInstance, SecondCopyOfTheSameVaultIsTurnedAwayAndWakesTheFirst) {
    QTemporaryDir runtime;
    SingleInstance first(QStringLiteral("/tmp/one.ovk"), runtime.path());
    ASSERT_EQ(first.acquire(), Claim::First);
    QSignalSpy shown(&first, &SingleInstance::showRequested);

    SingleInstance second(QStringLiteral("/tmp/one.ovk"), runtime.path());
    EXPECT_EQ(second.acquire(), Claim::Running);
    EXPECT_TRUE(shown.wait(2000));

    SingleInstance other(QStringLiteral("/tmp/two.ovk"), runtime.path());
    EXPECT_EQ(other.acquire(), Claim::First);
}

TEST(SingleInstance, LockOfACrashedCopyIsTakenOver) {
    QTemporaryDir runtime;
    SingleInstance probe(QStringLiteral("/tmp/crashed.ovk"), runtime.path());
    // A lock whose process has ended, as a crash leaves it.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForFinished());
    const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
    const QString lockPath = probe.lockPaths().first();
    {
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + "\napp_tests\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");
    }
    QFile stale(SingleInstance::socketPathOf(lockPath));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly)); // a socket file left behind
    stale.close();
    EXPECT_EQ(probe.acquire(), Claim::First);
}

// Every way of naming one vault file reaches the same lock: a link to the file, a link to its
// folder, "dir/../", and a hard link.
TEST(SingleInstance, AnyPathToTheSameFileReachesTheSameLock) {
    QTemporaryDir runtime;
    QTemporaryDir dir;
    const QString real = dir.path() + QStringLiteral("/vaults/data.ovk");
    vault::CreateVault(real);
    QDir(dir.path()).mkdir(QStringLiteral("other"));
    ASSERT_TRUE(QFile::link(real, dir.path() + QStringLiteral("/file-link.ovk")));
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/vaults"),
                            dir.path() + QStringLiteral("/folder-link")));
    ASSERT_EQ(::link(QFile::encodeName(real).constData(),
                     QFile::encodeName(dir.path() + QStringLiteral("/other/hard.ovk")).constData()),
              0);

    SingleInstance first(real, runtime.path());
    ASSERT_EQ(first.acquire(), Claim::First);
    for (const char* alias :
         {"/file-link.ovk", "/folder-link/data.ovk", "/other/../vaults/data.ovk", "/other/hard.ovk",
          "/vaults/./data.ovk"}) {
        SingleInstance second(dir.path() + QLatin1String(alias), runtime.path());
        EXPECT_EQ(second.acquire(), Claim::Running) << alias;
    }
    // Another file in the same folder is another vault.
    SingleInstance other(dir.path() + QStringLiteral("/vaults/second.ovk"), runtime.path());
    EXPECT_EQ(other.acquire(), Claim::First);
}

// At the first start the vault does not exist yet: its path is claimed at once, and its
// identity as soon as the file has been made, so a hard link made afterwards meets the lock.
TEST(SingleInstance, VaultMadeAfterTheClaimIsClaimedByItsIdentityToo) {
    QTemporaryDir runtime;
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(dir.path(), dir.path() + QStringLiteral("-link")));
    const QString viaLink = dir.path() + QStringLiteral("-link/data.ovk");
    const QString real = dir.path() + QStringLiteral("/data.ovk");

    SingleInstance first(viaLink, runtime.path());
    ASSERT_EQ(first.acquire(), Claim::First);
    SingleInstance early(real, runtime.path()); // same file-to-be by another path
    EXPECT_EQ(early.acquire(), Claim::Running);

    vault::CreateVault(viaLink);
    ASSERT_EQ(first.acquire(), Claim::First);
    const QString hard = dir.path() + QStringLiteral("/hard.ovk");
    ASSERT_EQ(::link(QFile::encodeName(real).constData(), QFile::encodeName(hard).constData()), 0);
    SingleInstance late(hard, runtime.path());
    EXPECT_EQ(late.acquire(), Claim::Running);
    QFile::remove(dir.path() + QStringLiteral("-link"));
}

// A lock that no running copy answers for (planted, or held by some other program) and a lock
// that cannot be made are refused with a message naming the lock file, never by ending quietly
// as if a copy were running.
TEST(SingleInstance, ALockNoCopyAnswersForIsReportedNotObeyed) {
    QTemporaryDir runtime;
    const QString vaultPath = QStringLiteral("/tmp/planted.ovk");
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    // A live process on this machine that listens on no socket, and a lock said to be held on
    // another machine: neither is stale, neither answers.
    const QByteArray planted[] = {QByteArray::number(::getpid()) + "\napp_tests\n" + here + "\n",
                                  "1\ntessel\nsomewhere-else\n"};
    for (const QByteArray& content : planted) {
        SCOPED_TRACE(content.toStdString());
        SingleInstance probe(vaultPath, runtime.path());
        const QString lockPath = probe.lockPaths().first();
        {
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lock.write(content);
        }
        EXPECT_EQ(probe.acquire(), Claim::Refused);
        EXPECT_TRUE(probe.error().contains(lockPath)) << probe.error().toStdString();
    }

    const QString notAFolder = runtime.path() + QStringLiteral("/plain-file");
    QFile(notAFolder).open(QIODevice::WriteOnly);
    SingleInstance nowhere(vaultPath, notAFolder);
    EXPECT_EQ(nowhere.acquire(), Claim::Refused);
    EXPECT_TRUE(nowhere.error().contains(notAFolder)) << nowhere.error().toStdString();
}

// The lock folder: the runtime folder when it is the user's alone; else tessel-<uid> in the
// temporary folder, made 0700; else tessel-locks in the cache folder; an entry that someone
// else planted under those names (a file, a link, an open or foreign folder) is passed over,
// and when none is left the refusal names them all.
TEST(LockFolder, OnlyAFolderOfThisUserAloneIsUsed) {
    QTemporaryDir base;
    const QString b = base.path();
    QDir(b).mkpath(QStringLiteral("run-private"));
    ::chmod(QFile::encodeName(b + QStringLiteral("/run-private")).constData(), 0700);
    QDir(b).mkpath(QStringLiteral("run-open"));
    ::chmod(QFile::encodeName(b + QStringLiteral("/run-open")).constData(), 0755);
    QFile::link(b + QStringLiteral("/run-private"), b + QStringLiteral("/run-link"));

    enum Plant { Nothing, File, Link, OpenFolder, ForeignFolder };
    const auto plant = [&](const QString& path, Plant what) {
        switch (what) {
        case Nothing:
            break;
        case File:
            QFile(path).open(QIODevice::WriteOnly);
            break;
        case Link:
            QFile::link(b + QStringLiteral("/run-private"), path);
            break;
        case OpenFolder:
            QDir().mkpath(path);
            ::chmod(QFile::encodeName(path).constData(), 0777);
            break;
        case ForeignFolder:
            QDir().mkpath(path);
            ::chmod(QFile::encodeName(path).constData(), 0700);
            (void)!::chown(QFile::encodeName(path).constData(), 4242, 4242);
            break;
        }
    };
    struct Case {
        const char* name;
        const char* runtime; // under base, "" for unset
        Plant inTemp;
        Plant inCache;
        const char* chosen; // under base, "" for none
    };
    const QString own = QStringLiteral("/tessel-") + uid();
    const Case cases[] = {
        {"private runtime folder", "/run-private", Nothing, Nothing, "/run-private"},
        {"no runtime folder", "", Nothing, Nothing, "/tmp/tessel-UID"},
        {"runtime folder open to others", "/run-open", Nothing, Nothing, "/tmp/tessel-UID"},
        {"runtime folder is a link", "/run-link", Nothing, Nothing, "/tmp/tessel-UID"},
        {"file planted in temp", "", File, Nothing, "/cache/tessel-locks"},
        {"link planted in temp", "", Link, Nothing, "/cache/tessel-locks"},
        {"open folder planted in temp", "", OpenFolder, Nothing, "/cache/tessel-locks"},
        {"foreign folder planted in temp", "", ForeignFolder, Nothing, "/cache/tessel-locks"},
        {"both planted", "", File, OpenFolder, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inTemp == ForeignFolder && ::geteuid() != 0)
            continue; // only root can give a folder away
        QTemporaryDir tmp(b + QStringLiteral("/case-XXXXXX"));
        QDir(tmp.path()).mkpath(QStringLiteral("tmp"));
        const QString tempFolder = tmp.path() + QStringLiteral("/tmp");
        const QString cacheFolder = tmp.path() + QStringLiteral("/cache");
        plant(tempFolder + own, c.inTemp);
        if (c.inCache != Nothing) {
            QDir().mkpath(cacheFolder);
            plant(cacheFolder + QStringLiteral("/tessel-locks"), c.inCache);
        }
        const QString runtime = *c.runtime ? b + QLatin1String(c.runtime) : QString();
        const LockFolderChoice choice = ChooseLockFolder({runtime, tempFolder, cacheFolder});

        QString expected = QLatin1String(c.chosen);
        expected.replace(QStringLiteral("UID"), uid());
        if (expected.startsWith(QLatin1String("/run")))
            expected = b + expected;
        else if (!expected.isEmpty())
            expected = tmp.path() + expected;
        EXPECT_EQ(choice.folder, expected);
        if (expected.isEmpty()) {
            EXPECT_TRUE(choice.error.contains(tempFolder + own)) << choice.error.toStdString();
            EXPECT_TRUE(choice.error.contains(cacheFolder)) << choice.error.toStdString();
        } else {
            EXPECT_TRUE(choice.error.isEmpty());
            EXPECT_TRUE(IsPrivateFolder(expected));
            EXPECT_EQ(modeOf(expected), 0700);
        }
        // What was planted is left exactly where it was.
        if (c.inTemp == File) {
            EXPECT_TRUE(QFileInfo(tempFolder + own).isFile());
        }
        if (c.inTemp == Link) {
            EXPECT_TRUE(QFileInfo(tempFolder + own).isSymLink());
        }
    }
}
