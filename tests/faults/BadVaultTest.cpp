// A vault that is cut short, overwritten with noise, keyed otherwise, not a vault, or that can
// only be read: opening it gives a clear message naming the file and changes nothing on disk.
#include "app/tools/ExportToText.h"
#include "app/tools/ItemSearch.h"
#include "bench/VaultGenerator.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "tests/faults/BadVaults.h"
#include "tests/faults/FaultFixtures.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace faults;

namespace {

class BadVault : public ::testing::Test {
protected:
    void SetUp() override {
        vault::Connection db = tv.open();
        bench::GenerateInto(db, {10, 300, 3, 7});
    }
    QString path() const { return tv.path(); }
    QString folder() const { return QFileInfo(tv.path()).absolutePath(); }

    // Opening must fail with a message that names the file and holds `expected`, and leave
    // the file and its folder exactly as they were.
    void expectRefusedUntouched(const std::string& name, const QString& expected) {
        const FileState before = StateOf(path());
        const QStringList entries = FolderEntries(folder());
        try {
            vault::Connection db = vault::Connection::open(path());
            ADD_FAILURE() << name << ": opened";
        } catch (const vault::VaultError& e) {
            EXPECT_TRUE(e.description().contains(QLatin1Char('"') + path() + QLatin1Char('"')))
                << name << ": " << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(expected))
                << name << ": " << e.description().toStdString();
        }
        EXPECT_TRUE(StateOf(path()) == before) << name << ": the file was changed";
        EXPECT_EQ(FolderEntries(folder()), entries) << name << ": the folder was changed";
    }

    TempVault tv;
};

} // namespace

TEST_F(BadVault, DamagedFilesAreRefusedAtOpenWithAClearMessage) {
    const QByteArray original = FileBytes(path());
    for (const Damage& d : DamageCases(original)) {
        QDir(path()).removeRecursively();
        WriteBytes(path(), original);
        d.apply(path());
        expectRefusedUntouched(d.name, d.expected);
    }
    QDir(path()).removeRecursively();
    expectRefusedUntouched("missing", QStringLiteral("does not exist."));
}

// Damage inside the file shows only where a page is read: every reader that meets it stops with
// a message that blames the vault, writes nothing, and the vault stays as it was.
TEST_F(BadVault, DamageInsideTheFileStopsEveryReaderCleanly) {
    DamageInside(path());
    const FileState before = StateOf(path());

    vault::Connection db = vault::Connection::open(path());
    try {
        tessel::FieldSearch(vault::Items::Open(db), QStringLiteral("bank"));
        ADD_FAILURE() << "the search read the damaged page without noticing";
    } catch (const vault::VaultError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("The vault file \"%1\" ").arg(path()) + kDamaged);
    }

    const QString target = QDir(tv.folder()).filePath(QStringLiteral("out.txt"));
    ScriptedDialogs ui;
    tessel::ExportToText(vault::Items::Open(db), target, ui);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(QLatin1String("Nothing was exported: the vault could "
                                                        "not be read")))
        << ui.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(target));
    db.close();

    EXPECT_NE(IntegrityCheck(path()), QLatin1String("ok"));
    EXPECT_TRUE(StateOf(path()) == before);
}

TEST_F(BadVault, AReadOnlyVaultIsRefusedUntouched) {
    ReadOnlyScope readOnly(path());
    if (!readOnly.ok())
        GTEST_SKIP() << kNoReadOnly;
    expectRefusedUntouched("read-only file", kReadOnlyFile);
}

TEST_F(BadVault, AVaultInAReadOnlyFolderIsRefusedUntouched) {
    ReadOnlyScope readOnly(folder());
    if (!readOnly.ok())
        GTEST_SKIP() << kNoReadOnly;
    expectRefusedUntouched("read-only folder", kReadOnlyFolder);
}
