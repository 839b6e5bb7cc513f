// A vault of 50,000 items, well past 32,767, is searched, exported, backed up and restored
// whole; a field longer than 32,767 characters survives every step.
#include "app/tools/ExportToText.h"
#include "app/tools/ItemSearch.h"
#include "bench/VaultGenerator.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "tests/faults/FaultFixtures.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// 50,000 items, well past 32,767, so any 16-bit count or index would overflow.
constexpr int kGenerated = 50000;
const QString kKey = QStringLiteral("needle-7f");

// One vault is generated for the whole suite and shared by every test, so the 50,000 items are
// written only once.
class Scale : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vault_ = new TempVault;
        vault::Connection db = vault_->open();
        bench::GenerateInto(db, {500, kGenerated, 6, 31});
        ScriptedDialogs ui;
        const QString group = QStringLiteral("1");
        // The planted items are saved into group "1" after the generated ones. The restore test
        // expects the long-memo item to be the last one read back.
        for (const vault::ItemFields& f : planted())
            ASSERT_TRUE(vault::SaveItem(QStringLiteral("add"), f, QString(), group, db, ui));
    }
    static void TearDownTestSuite() { delete vault_; }

    // Four items among the generated ones, the key in a different field of each; the last
    // holds it at the end of a memo of 40,000 characters.
    static QList<vault::ItemFields> planted() {
        const QString address = QStringLiteral("https://planted.example/");
        return {
            {QStringLiteral("Planted ") + kKey, address, {}, {}, {}},
            {QStringLiteral("Planted 2"), address, {}, QStringLiteral("pw") + kKey, {}},
            {QStringLiteral("Planted 3"), address + kKey, {}, {}, {}},
            {QStringLiteral("Planted long"), address, {}, {}, longMemo()},
        };
    }
    // 39,991 'm' characters followed by the 9 characters of the key make exactly 40,000, with the
    // key at the very end.
    static QString longMemo() { return QString(40000 - kKey.size(), QChar(u'm')) + kKey; }
    // 50,000 generated items plus the 4 planted ones, so 50,004.
    static int total() { return kGenerated + 4; }

    // A static pointer, because googletest's suite setup and teardown are static; each test opens
    // its own connection to the vault.
    static TempVault* vault_;
    QTemporaryDir work;
};

TempVault* Scale::vault_ = nullptr;

// Search results are compared without regard to order.
QStringList sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

TEST_F(Scale, FieldSearchReadsEveryItem) {
    vault::Connection db = vault_->open();
    EXPECT_EQ(sorted(tessel::FieldSearch(vault::Items::Open(db), kKey)),
              sorted({QStringLiteral("Planted ") + kKey, QStringLiteral("Planted 2"),
                      QStringLiteral("Planted 3"), QStringLiteral("Planted long")}));
    // Every item, generated or planted, is expected to match ".example/", so a count of 50,004
    // shows that no item was skipped.
    EXPECT_EQ(tessel::FieldSearch(vault::Items::Open(db), QStringLiteral(".example/")).size(),
              total());
}

TEST_F(Scale, DescriptionSearchWalksEveryNode) {
    QStringList texts;
    for (const StoredItem& item : ReadItems(vault_->path()))
        texts << item.fields.description;
    ASSERT_EQ(texts.size(), total());
    int advanced = 0;
    // Only the first planted item has the key in its description. The callback counts one step per
    // text, so all 50,004 texts are visited.
    EXPECT_EQ(tessel::DescriptionSearch(texts, kKey, [&] { ++advanced; }),
              QStringList{QStringLiteral("Planted ") + kKey});
    EXPECT_EQ(advanced, total());
}

TEST_F(Scale, ExportWritesEveryItem) {
    const QString target = work.filePath(QStringLiteral("out.txt"));
    vault::Connection db = vault_->open();
    ScriptedDialogs ui;
    tessel::ExportToText(vault::Items::Open(db), target, ui);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Processed %1 records.").arg(total())});
    const QByteArray text = FileBytes(target);
    // Each record ends in a blank line and has one Description heading, so both counts equal the
    // number of items.
    EXPECT_EQ(text.count("\r\n\r\n"), total());
    EXPECT_EQ(text.count("【Description】"), total());
    // The whole 40,000-character memo must appear on one line after its padded label, encoded as
    // UTF-8.
    EXPECT_TRUE(text.contains("【Memo】            " + longMemo().toUtf8() + "\r\n"));
    EXPECT_TRUE(text.endsWith("\r\n\r\n"));
}

TEST_F(Scale, BackupAndRestoreGiveEveryItemBack) {
    const QString backup = work.filePath(QStringLiteral("backup.OVK"));
    const HelperResult saved =
        RunHelper({QStringLiteral("backup"), vault_->path(), backup}, 120000);
    ASSERT_EQ(saved.exitCode, 0) << saved.output.toStdString();

    TempVault other;
    const HelperResult restored =
        RunHelper({QStringLiteral("restore"), other.path(), backup}, 120000);
    ASSERT_EQ(restored.exitCode, 0) << restored.output.toStdString();
    // The restored file must match the source byte for byte, not only hold the same items.
    EXPECT_TRUE(FileBytes(other.path()) == FileBytes(vault_->path()));
    EXPECT_EQ(IntegrityCheck(other.path()), QLatin1String("ok"));
    const QList<StoredItem> items = ReadItems(other.path());
    ASSERT_EQ(items.size(), total());
    EXPECT_EQ(items.last().fields.memo, longMemo());
}
