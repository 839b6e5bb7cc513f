// The program started on a vault it cannot use: it says why, naming the file, ends in order with
// a non-zero status, and leaves the file as it was.
#include "BadVaults.h"
#include "ChildProcess.h"
#include "FaultFixtures.h"
#include "TempVault.h"
#include "VaultGenerator.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace faults;

namespace {

const QString kProgram = QStringLiteral(TESSEL_BIN_DIR "/tessel");

class ProgramVaultError : public ::testing::Test {
protected:
    void SetUp() override {
        vault::Connection db = tv.open();
        bench::GenerateInto(db, {10, 300, 3, 8});
    }
    QString folder() const { return QFileInfo(tv.path()).absolutePath(); }

    void expectRefusedUntouched(const std::string& name, const QString& expected) {
        const FileState before = StateOf(tv.path());
        const QStringList entries = FolderEntries(folder());
        ChildProcess tessel(kProgram, {QStringLiteral("--vault"), tv.path()},
                            {QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                             QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path(),
                             QStringLiteral("TESSEL_UNATTENDED=1")});
        ASSERT_TRUE(tessel.started());
        ASSERT_TRUE(tessel.wait(30000)) << name << ": still running";
        EXPECT_TRUE(tessel.exitedNormally()) << name << ": ended by signal " << tessel.termSignal();
        EXPECT_EQ(tessel.exitCode(), 1) << name;
        const QString said = tessel.output();
        EXPECT_TRUE(said.contains(QStringLiteral("The vault file \"%1\" ").arg(tv.path())))
            << name << ": " << said.toStdString();
        EXPECT_TRUE(said.contains(expected)) << name << ": " << said.toStdString();
        EXPECT_TRUE(StateOf(tv.path()) == before) << name << ": the file was changed";
        EXPECT_EQ(FolderEntries(folder()), entries) << name << ": the folder was changed";
    }

    TempVault tv;
    QTemporaryDir runtime;
};

} // namespace

TEST_F(ProgramVaultError, DamagedVaultsEndTheProgramWithTheirReason) {
    const QByteArray original = FileBytes(tv.path());
    for (const Damage& d : DamageCases(original)) {
        QDir(tv.path()).removeRecursively();
        WriteBytes(tv.path(), original);
        d.apply(tv.path());
        expectRefusedUntouched(d.name, d.expected);
    }
}

TEST_F(ProgramVaultError, AReadOnlyVaultEndsTheProgramWithItsReason) {
    ReadOnlyScope readOnly(tv.path());
    if (!readOnly.ok())
        GTEST_SKIP() << kNoReadOnly;
    expectRefusedUntouched("read-only file", kReadOnlyFile);
}

TEST_F(ProgramVaultError, AVaultInAReadOnlyFolderEndsTheProgramWithItsReason) {
    ReadOnlyScope readOnly(folder());
    if (!readOnly.ok())
        GTEST_SKIP() << kNoReadOnly;
    expectRefusedUntouched("read-only folder", kReadOnlyFolder);
}
