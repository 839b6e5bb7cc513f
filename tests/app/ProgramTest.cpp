// The program itself, started as a user starts it.
#include "app/SingleInstance.h"
#include "tests/common/TempVault.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(TESSEL_BIN_DIR "/tessel");

class Program : public ::testing::Test {
protected:
    void start(QProcess& p, const QStringList& args, bool unattended = false) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (unattended)
            env.insert(QStringLiteral("TESSEL_UNATTENDED"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        p.setProcessEnvironment(env);
        p.start(kProgram, args);
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    // Waits until the running copy holds its lock.
    bool locked() {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            for (const QFileInfo& f : QDir(runtime.path()).entryInfoList(QDir::Files))
                if (f.fileName().endsWith(QLatin1String(".lock")))
                    return true;
            QThread::msleep(20);
        }
        return false;
    }
    static void stop(QProcess& p) {
        p.kill();
        p.waitForFinished(10000);
    }

    QTemporaryDir runtime;
    TempVault tv;
};

} // namespace

TEST_F(Program, VersionNamesTheProgramWithoutADisplay) {
    QProcess p;
    p.setProcessEnvironment(QProcessEnvironment()); // no display, nothing at all
    p.start(kProgram, {QStringLiteral("--version")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput().trimmed(), QByteArray("Tessel 1.0.1"));
}

TEST_F(Program, SecondCopyOfAVaultEndsAtOnceAndACrashedCopyDoesNotBlock) {
    QProcess first;
    start(first, {QStringLiteral("--vault"), tv.path()});
    ASSERT_TRUE(locked());
    ASSERT_EQ(first.state(), QProcess::Running);

    QProcess second;
    start(second, {QStringLiteral("--vault"), tv.path()});
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    stop(first); // killed: its lock stays behind
    QProcess third;
    start(third, {QStringLiteral("--vault"), tv.path()});
    EXPECT_FALSE(third.waitForFinished(1500)); // it took the lock over and runs
    stop(third);
}

// A lock that no running copy answers for (here one said to be held on another machine) ends
// the program with its reason, naming the lock file, instead of quietly as if a copy ran.
TEST_F(Program, ALockNoCopyAnswersForEndsTheProgramWithItsReason) {
    const QString lockPath = tessel::SingleInstance(tv.path(), runtime.path()).lockPaths().first();
    {
        QFile planted(lockPath);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write("1\ntessel\nsomewhere-else\n");
    }
    QProcess p;
    start(p, {QStringLiteral("--vault"), tv.path()}, true);
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(said.contains(lockPath)) << said.toStdString();
}
