/*
 * Tests the backup file format directly: CompFile and DecompFile, and the FSComprFile object that
 * wraps them with input and output names, a status and a progress callback. Round trips must
 * return every byte, including a vault that must still open. Output files must end up owner-only.
 * Damaged or foreign backups must leave the target untouched with no temporary file left behind.
 * Missing names, a missing input and a backup onto its own input must each give their own status.
 */
#include "app/tools/BackupFormat.h"
#include "app/tools/FSComprFile.h"
#include "tests/common/TempVault.h"
#include "vault/databasefunc.h"

#include "tests/common/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

using namespace tessel;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The stat result is not checked; on failure st stays zeroed and the mode reads as 0.
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

// A fixed seed gives the same bytes each run, so a failing input can be reproduced.
QByteArray randomBytes(qsizetype n, quint32 seed) {
    QRandomGenerator gen(seed);
    QByteArray bytes(n, '\0');
    for (char& c : bytes)
        c = char(gen.bounded(256));
    return bytes;
}

class Backup : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(Backup, CompressThenDecompressGivesEveryByteBack) {
    // Empty, tiny, compressible and incompressible inputs, and one spanning several chunks.
    const QList<QByteArray> inputs = {QByteArray(), QByteArray("x"),
                                      QByteArray(300000, 'a') + randomBytes(1000, 1),
                                      randomBytes(200000, 2)};
    for (const QByteArray& input : inputs) {
        writeAll(file("in"), input);
        // Stale outputs from the previous input are removed so each round writes fresh files.
        QFile::remove(file("out.OVK"));
        QFile::remove(file("back"));
        ASSERT_EQ(CompFile(file("out.OVK"), file("in"), 6, {}), kBackupOk);
        ASSERT_EQ(DecompFile(file("back"), file("out.OVK"), {}), kBackupOk);
        EXPECT_EQ(readAll(file("back")), input) << "input of " << input.size() << " bytes";
    }
}

TEST_F(Backup, AVaultComesBackByteForByteAndOpens) {
    TempVault tv;
    {
        vault::Connection db = tv.open();
        ScriptedDialogs ui;
        const qint32 g = vault::AddGroup(QStringLiteral("Mail"), QStringLiteral("0"), db, ui);
        vault::SaveItem(QStringLiteral("add"),
                        {QStringLiteral("box"), {}, {}, QStringLiteral("pw"), {}}, {},
                        QString::number(g), db, ui);
    }
    const QByteArray original = readAll(tv.path());
    FSComprFile zip;
    zip.InputFile = tv.path();
    zip.OutputFile = file("backup.OVK");
    zip.Compress();
    ASSERT_EQ(zip.ResultStatus(), 0);
    EXPECT_EQ(modeOf(file("backup.OVK")), 0600u);
    // Allows no more than 64 bytes of growth over the vault.
    EXPECT_LT(readAll(file("backup.OVK")).size(), original.size() + 64);

    // The vault is overwritten with junk, so the byte comparison shows the restore really rewrote
    // it.
    writeAll(tv.path(), QByteArray("damaged since"));
    zip.InputFile = file("backup.OVK");
    zip.OutputFile = tv.path();
    zip.Decompress();
    ASSERT_EQ(zip.ResultStatus(), 0);
    EXPECT_EQ(readAll(tv.path()), original);
    EXPECT_EQ(modeOf(tv.path()), 0600u);
    vault::Connection db = tv.open();
    // One item is linked to the group with id 1, the only group added.
    EXPECT_EQ(vault::CountRows(QStringLiteral("*"), QStringLiteral("tabmx"),
                               QStringLiteral("LINK_ID=1"), db),
              1);
}

TEST_F(Backup, ProgressRunsFromZeroToAHundredAndBackToZero) {
    writeAll(file("in"), randomBytes(500000, 3));
    FSComprFile zip;
    QList<int> seen;
    zip.onProgress = [&](int p) { seen << p; };
    zip.InputFile = file("in");
    zip.OutputFile = file("out.OVK");
    zip.Compress();
    ASSERT_EQ(zip.ResultStatus(), 0);
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_TRUE(seen.contains(100));
    // Progress starts at 0 and reaches 100. It ends back at 0, as does Value(), and is
    // non-decreasing up to that last reset.
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(zip.Value(), 0);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end() - 1));
}

TEST_F(Backup, WhatIsNoSoundBackupLeavesTheTargetExactlyAsItWas) {
    writeAll(file("in"), randomBytes(100000, 4));
    ASSERT_EQ(CompFile(file("good.OVK"), file("in"), 6, {}), kBackupOk);
    const QByteArray good = readAll(file("good.OVK"));
    QByteArray flipped = good;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
    QByteArray wrongLength = good;
    // Bytes 19 and 23 sit in the header's length and CRC fields, which is what the case names rely
    // on.
    wrongLength[19] = char(wrongLength[19] + 1);
    QByteArray wrongCrc = good;
    wrongCrc[23] = char(wrongCrc[23] ^ 1);

    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"plain text", QByteArray("hello, this is no backup at all\n")},
        {"empty file", QByteArray()},
        {"header only", good.left(24)},
        {"cut short", good.left(good.size() - 10)},
        {"a flipped bit inside", flipped},
        {"a header promising another length", wrongLength},
        {"a header with another CRC", wrongCrc},
        {"trailing bytes", good + QByteArray("more")},
    };
    const QByteArray vaultBytes = randomBytes(5000, 5);
    for (const auto& c : cases) {
        writeAll(file("vault.ovk"), vaultBytes);
        writeAll(file("suspect.OVK"), c.bytes);
        FSComprFile zip;
        zip.InputFile = file("suspect.OVK");
        zip.OutputFile = file("vault.ovk");
        zip.Decompress();
        EXPECT_NE(zip.ResultStatus(), 0) << c.what;
        EXPECT_EQ(readAll(file("vault.ovk")), vaultBytes) << c.what;
        // Four files are expected: in, good.OVK, vault.ovk and suspect.OVK; a fifth would be a
        // left-over temporary file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4)
            << c.what << ": a temporary file was left";
    }
}

// Names that are empty or only spaces count as missing. The output is checked first, so a pair
// with both missing reports the output.
TEST_F(Backup, ResultStatusNamesMissingFileNamesOutputFirst) {
    const struct {
        QString input, output;
        qint16 status;
    } cases[] = {
        {QString(), QString(), FSComprFile::kNoOutputFile},
        {QStringLiteral("in"), QStringLiteral("   "), FSComprFile::kNoOutputFile},
        {QStringLiteral(" "), QStringLiteral("out"), FSComprFile::kNoInputFile},
    };
    for (const auto& c : cases) {
        for (bool compress : {true, false}) {
            FSComprFile zip;
            zip.InputFile = c.input;
            zip.OutputFile = c.output;
            compress ? zip.Compress() : zip.Decompress();
            EXPECT_EQ(zip.ResultStatus(), c.status);
        }
    }
    EXPECT_EQ(FSComprFile::kNoOutputFile, -1501);
    EXPECT_EQ(FSComprFile::kNoInputFile, -1500);

    FSComprFile zip;
    zip.InputFile = file("does-not-exist");
    zip.OutputFile = file("out.OVK");
    zip.Compress();
    // A missing input file gives the file error and creates no output.
    EXPECT_EQ(zip.ResultStatus(), kBackupFileError);
    EXPECT_FALSE(QFile::exists(file("out.OVK")));
}

TEST_F(Backup, ABackupOntoItsOwnInputIsRefusedAndChangesNothing) {
    const QByteArray bytes = randomBytes(3000, 6);
    writeAll(file("vault.ovk"), bytes);
    QFile::link(file("vault.ovk"), file("link.ovk"));
    // The same file is refused whether named directly or through a link.
    for (const QString& target : {file("vault.ovk"), file("link.ovk")}) {
        FSComprFile zip;
        zip.InputFile = file("vault.ovk");
        zip.OutputFile = target;
        zip.Compress();
        EXPECT_EQ(zip.ResultStatus(), kBackupSameFile);
        EXPECT_EQ(readAll(file("vault.ovk")), bytes);
    }
    EXPECT_TRUE(SameFile(file("vault.ovk"), file("link.ovk")));
    EXPECT_FALSE(SameFile(file("vault.ovk"), file("missing")));
}

TEST_F(Backup, AnExistingBackupIsReplacedOwnerOnly) {
    writeAll(file("in"), QByteArray("new contents"));
    writeAll(file("old.OVK"), QByteArray("an older backup"));
    ::chmod(QFile::encodeName(file("old.OVK")).constData(), 0644);
    ASSERT_EQ(CompFile(file("old.OVK"), file("in"), 6, {}), kBackupOk);
    EXPECT_EQ(modeOf(file("old.OVK")), 0600u);
    ASSERT_EQ(DecompFile(file("back"), file("old.OVK"), {}), kBackupOk);
    EXPECT_EQ(readAll(file("back")), QByteArray("new contents"));
}
