// The program, and the library through its native-messaging host, started on a vault they cannot
// use: each says why, naming the file, ends in order with a non-zero status, and leaves the file
// as it was.
#include "bench/VaultGenerator.h"
#include "tests/common/TempVault.h"
#include "tests/faults/BadVaults.h"
#include "tests/faults/ChildProcess.h"
#include "tests/faults/FaultFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace faults;

namespace {

const QString kProgram = QStringLiteral(TESSEL_BIN_DIR "/tessel");
const QString kHost = QStringLiteral(TESSEL_BIN_DIR "/orvik-host");

// Each test runs twice: with true it starts the native-messaging host, and with false it starts
// the program with --vault.
class ProgramVaultError : public ::testing::TestWithParam<bool> {
protected:
    bool library() const { return GetParam(); }
    // Fills the fresh vault with generated groups and items before each test, so every case
    // refuses a vault with real content in it.
    void SetUp() override {
        vault::Connection db = tv.open();
        bench::GenerateInto(db, {10, 300, 3, 8});
    }
    // The directory that holds the vault; its listing is compared before and after a run, so any
    // file created or removed beside the vault is caught.
    QString folder() const { return QFileInfo(tv.path()).absolutePath(); }

    void expectRefusedUntouched(const std::string& name, const QString& expected) {
        // Both snapshots are taken before the child starts, so anything the child writes shows up
        // in the checks at the end.
        const FileState before = StateOf(tv.path());
        const QStringList entries = FolderEntries(folder());
        // The offscreen platform lets the run proceed without a display. The host gets no
        // arguments, so ORVIK_VAULT is where its vault path comes from.
        const QStringList environment = {QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                                         QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path(),
                                         QStringLiteral("TESSEL_UNATTENDED=1"),
                                         QStringLiteral("ORVIK_VAULT=") + tv.path()};
        // The browser's one message: a page to file.
        const QString request = runtime.filePath(QStringLiteral("request"));
        const QByteArray body =
            R"({"request":"ShowInfo","PageTITLE":"A page","PageURL":"https://example.org/"})";
        const quint32 length = quint32(body.size());
        // Native messaging frames each message as a 32-bit length in native byte order, followed
        // by the JSON, so a body of 80 bytes goes out as 4 length bytes and then those 80.
        WriteBytes(request, QByteArray(reinterpret_cast<const char*>(&length), 4) + body);
        ChildProcess child(library() ? kHost : kProgram,
                           library() ? QStringList()
                                     : QStringList{QStringLiteral("--vault"), tv.path()},
                           environment, request);
        ASSERT_TRUE(child.started());
        // An ASSERT that fails here returns only from this helper, so the damage loop moves on to
        // its next case.
        ASSERT_TRUE(child.wait(30000)) << name << ": still running";
        EXPECT_TRUE(child.exitedNormally()) << name << ": ended by signal " << child.termSignal();
        // The refusal must be a normal exit with status exactly 1, not a crash or a signal.
        EXPECT_EQ(child.exitCode(), 1) << name;
        // The host answers the browser in JSON, which escapes the quotes around the path.
        const QString said =
            library() ? child.output().replace(QLatin1String("\\\""), QLatin1String("\""))
                      : child.output();
        // Only the host's JSON answer carries the ok flag. Its escaped quotes have already been
        // undone above, so a quoted path such as \"/tmp/v\" reads as "/tmp/v" in the checks below.
        if (library()) {
            EXPECT_TRUE(said.contains(QLatin1String("\"ok\":false")))
                << name << ": " << said.toStdString();
        }
        // The message names the file in quotes followed by a space, and the reason checked on the
        // next line comes after that.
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

// Every damage case starts again from the bytes that SetUp generated. Clearing the path first
// removes a directory that an earlier case may have left there; on a plain file it does nothing.
TEST_P(ProgramVaultError, DamagedVaultsEndTheProgramWithTheirReason) {
    const QByteArray original = FileBytes(tv.path());
    for (const Damage& d : DamageCases(original)) {
        QDir(tv.path()).removeRecursively();
        WriteBytes(tv.path(), original);
        d.apply(tv.path());
        expectRefusedUntouched(d.name, d.expected);
    }
}

TEST_P(ProgramVaultError, AReadOnlyVaultEndsTheProgramWithItsReason) {
    // The test is skipped, not failed, when the vault's file cannot be made read-only here.
    ReadOnlyScope readOnly(tv.path());
    if (!readOnly.ok())
        GTEST_SKIP() << kNoReadOnly;
    expectRefusedUntouched("read-only file", kReadOnlyFile);
}

TEST_P(ProgramVaultError, AVaultInAReadOnlyFolderEndsTheProgramWithItsReason) {
    ReadOnlyScope readOnly(folder());
    if (!readOnly.ok())
        GTEST_SKIP() << kNoReadOnly;
    expectRefusedUntouched("read-only folder", kReadOnlyFolder);
}

// The parameter names become the suffixes Library (the host) and Program in the test names.
INSTANTIATE_TEST_SUITE_P(ProgramAndLibrary, ProgramVaultError, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Library" : "Program";
                         });
