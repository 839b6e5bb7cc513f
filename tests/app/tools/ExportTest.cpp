/*
 * Tests writing every vault item to a text file: five lines per item, each a caption title from
 * ExportTitle padded or cut to sixteen characters, two blanks and the value, ended by CR LF, with
 * an empty line after each item. The Export fixture gives each test a fresh vault, scripted
 * dialogs and a target inside a temporary folder. Its item() helper files entries through the
 * program's save path, and exported() reads the file back as UTF-8. ReferenceExport builds the
 * expected bytes from the database's own ORDER BY, so the order WriteExport works out itself is
 * checked byte for byte. Other tests cover file permissions, unwritable targets, a closed vault,
 * and the count message ExportToText shows in the current language.
 */
#include "app/tools/ExportToText.h"
#include "lang/LanguageBase.h"
#include "lang/StringTable.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/ScrambleField.h"
#include "vault/databasefunc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tessel;

namespace {

// English captions in field order: description, address, user, password, memo.
const ExportCaptions kEnglish = {QStringLiteral("Description"), QStringLiteral("URL"),
                                 QStringLiteral("User ID"), QStringLiteral("Password"),
                                 QStringLiteral("Memo")};

class Export : public ::testing::Test {
protected:
    // Members are initialised in declaration order: db opens the vault of tv, and target is built
    // from dir, so these lines must stay in this order.
    TempVault tv;
    vault::Connection db = tv.open();
    ScriptedDialogs ui;
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("out.txt"));

    // Adds one item through the program's own save path, so its fields are stored scrambled as
    // they are in real use.
    void item(const vault::ItemFields& f) {
        ASSERT_TRUE(vault::SaveItem(QStringLiteral("add"), f, {}, QStringLiteral("1"), db, ui));
    }
    QString exported() {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll())
                                           : QStringLiteral("<none>");
    }
};

} // namespace

// Bracket, caption, bracket, then spaces up to sixteen characters. "Description" is 11 + 2 = 13,
// so three spaces follow; "URL" gets eleven. A caption too long to fit is cut at sixteen, which
// drops the closing bracket. "Beschreibung\r\n" fills exactly sixteen, line end included.
TEST(ExportTitle, IsExactlySixteenCharactersPaddedOrCut) {
    const struct {
        QString caption, title;
    } cases[] = {
        {QStringLiteral("Description"), QStringLiteral("【Description】   ")},
        {QStringLiteral("URL"), QStringLiteral("【URL】           ")},
        {QString(), QStringLiteral("【】              ")},
        {QStringLiteral("Beschreibung\r\n"), QStringLiteral("【Beschreibung\r\n】")},
        {QStringLiteral("Mot de passe confirmé"), QStringLiteral("【Mot de passe co")},
        {QStringLiteral("描述"), QStringLiteral("【描述】            ")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExportTitle(c.caption), c.title) << c.caption.toStdString();
        EXPECT_EQ(ExportTitle(c.caption).size(), 16);
    }
}

TEST_F(Export, EachItemGivesFiveTitledLinesAndAnEmptyLineWithCrLf) {
    item({QStringLiteral("Bank"), QStringLiteral("https://bank.example"), QStringLiteral("me"),
          QStringLiteral("s3cret"), QStringLiteral("first\r\nsecond")});
    const ExportResult r = WriteExport(vault::Items::Open(db), target, kEnglish);
    ASSERT_TRUE(r.written) << r.error.toStdString();
    EXPECT_EQ(r.count, 1);
    // The memo's own CR LF is written as it stands, so one field can span two lines of the file.
    EXPECT_EQ(exported(), QStringLiteral("【Description】     Bank\r\n"
                                         "【URL】             https://bank.example\r\n"
                                         "【User ID】         me\r\n"
                                         "【Password】        s3cret\r\n"
                                         "【Memo】            first\r\nsecond\r\n"
                                         "\r\n"));
    // The value starts at character 19 on every line.
    EXPECT_EQ(exported().indexOf(QStringLiteral("Bank")), 18);
}

// An empty vault still counts as written: zero items and an empty file. An item with every field
// empty gives each title followed by just the two blanks.
TEST_F(Export, EmptyFieldsGiveTitleAndTwoBlanksAndAnEmptyVaultAnEmptyFile) {
    ExportResult r = WriteExport(vault::Items::Open(db), target, kEnglish);
    ASSERT_TRUE(r.written);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(exported(), QString());

    item({});
    r = WriteExport(vault::Items::Open(db), target, kEnglish);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(exported(), QStringLiteral("【Description】     \r\n【URL】             \r\n"
                                         "【User ID】         \r\n【Password】        \r\n"
                                         "【Memo】            \r\n\r\n"));
}

// "Beschreibung\r\n" plus the brackets fills all sixteen characters, so no padding follows and the
// line end sits inside the title.
TEST_F(Export, GermanTitlesCarryTheirLineEnd) {
    item({QStringLiteral("Konto"), {}, {}, {}, {}});
    ExportCaptions german = kEnglish;
    german[0] = QStringLiteral("Beschreibung\r\n");
    ASSERT_TRUE(WriteExport(vault::Items::Open(db), target, german).written);
    EXPECT_TRUE(exported().startsWith(QStringLiteral("【Beschreibung\r\n】  Konto\r\n")));
}

TEST_F(Export, ItemsComeInTheOrderOfTheStoredDescriptionsAndUtf8) {
    // The scrambled order is not the alphabetical one: "b" scrambles below "a".
    for (const char* d : {"a", "b", "Ü", "c"})
        item({QString::fromUtf8(d), {}, {}, QStringLiteral("密码"), {}});
    ASSERT_TRUE(WriteExport(vault::Items::Open(db), target, kEnglish).written);
    QStringList order;
    // Picks the description lines and cuts off the sixteen-character title and two blanks
    // (eighteen characters) to keep just the value.
    for (const QString& line : exported().split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("【Description】")))
            order << line.mid(18);
    QStringList expected;
    // The expected order is the engine's sort of the stored scrambled values, turned back into
    // plain text.
    vault::Statement st = db.prepare(QStringLiteral("select FIELD_1 from tabmx order by FIELD_1"));
    while (st.step())
        expected << vault::ScrambleField(st.text(0), vault::kFieldKey, vault::kFieldKey);
    EXPECT_EQ(order, expected);
    // Proves that order differs from plain alphabetical order, so the test could not pass by
    // sorting the plain text.
    EXPECT_NE(order, (QStringList{"a", "b", "c", QStringLiteral("Ü")}));
    EXPECT_TRUE(exported().contains(QStringLiteral("【Password】        密码\r\n")));
}

namespace {

// The export as the engine would order it, ties by the order of adding, built line by line:
// what the file must hold, byte for byte.
QByteArray ReferenceExport(vault::Connection& db, const ExportCaptions& captions) {
    QByteArray out;
    // Ties between equal descriptions are broken by ID, which is the order of adding.
    vault::Statement st = db.prepare(QStringLiteral(
        "select FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx order by FIELD_1, ID"));
    while (st.step()) {
        // Builds the same five lines the file must hold: title, two blanks, plain value, CR LF,
        // each converted to UTF-8.
        for (int c = 0; c < 5; ++c)
            out += (ExportTitle(captions[size_t(c)]) + QStringLiteral("  ") +
                    vault::ScrambleField(st.text(c), vault::kFieldKey, vault::kFieldKey) +
                    QStringLiteral("\r\n"))
                       .toUtf8();
        out += "\r\n";
    }
    return out;
}

} // namespace

// The order is worked out after the read, not by the engine: it must still be the engine's,
// for descriptions stored as BLOB (as the program writes them), as text (older rows) or
// missing, and for many equal ones.
TEST_F(Export, ItemsComeInTheEnginesOrderHoweverTheDescriptionIsStored) {
    // A raw insert, bypassing SaveItem, so a description can be stored as text, as NULL or as a
    // blob.
    vault::Statement insert = db.prepare(
        QStringLiteral("insert into tabmx (LINK_ID,FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5) "
                       "values (1,?1,?2,'','','')"));
    const auto scrambled = [](const QString& plain) {
        return vault::ScrambleField(plain, vault::kFieldKey, vault::kFieldKey);
    };
    vault::Transaction tx(db);
    quint32 seed = 7;
    // A fixed seed makes the same four hundred rows on every run.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 400; ++i) {
        // Three letters out of four: many equal descriptions, told apart by the address. Half
        // of them share a start longer than the sort's quick prefix, so that the order beyond
        // it counts too.
        QString description = next() % 2 ? QStringLiteral("Zab\u00fcZa") : QString();
        for (int n = 0; n < int(next() % 3); ++n)
            description += QChar(u"abZ\u00fc"[next() % 4]);
        const QString address = QString::number(i);
        // One row in five stores the description as text, one in five as NULL, and the rest as a
        // blob.
        switch (next() % 5) {
        case 0:
            insert.bind(1, scrambled(description)); // stored as text
            break;
        case 1:
            insert.bindNull(1);
            break;
        default:
            insert.bindBlob(1, vault::FieldToBlob(scrambled(description)));
        }
        // The address is the row number, so rows with equal descriptions can still be told apart
        // in the output.
        insert.bindBlob(2, vault::FieldToBlob(scrambled(address)));
        insert.step();
        insert.reset();
    }
    // Committed before exporting, so the export reads all four hundred rows.
    tx.commit();
    const ExportResult r = WriteExport(vault::Items::Open(db), target, kEnglish);
    ASSERT_TRUE(r.written) << r.error.toStdString();
    EXPECT_EQ(r.count, 400);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    const QByteArray expected = ReferenceExport(db, kEnglish);
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

// Lone surrogates and other odd code units come out as the plain conversion gives them.
TEST_F(Export, OddCodeUnitsAreWrittenAsTheirPlainConversion) {
    // Lone high and low surrogates, an embedded NUL, a valid pair followed by a lone surrogate,
    // and U+FFFF. ReferenceExport converts the same strings with toUtf8, so the file must match
    // that conversion exactly.
    item({QString(QChar(0xD800)) + QStringLiteral("x"), QString(QChar(0xDFFF)),
          QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
          QStringLiteral("\U0001F511") + QChar(0xDBFF), QString(QChar(0xFFFF))});
    ASSERT_TRUE(WriteExport(vault::Items::Open(db), target, kEnglish).written);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == ReferenceExport(db, kEnglish));
}

TEST_F(Export, AnExistingFileIsReplacedAndTheExportIsOwnerOnly) {
    {
        // A larger old file, readable by others. After the export it must hold only the new text,
        // with owner-only permissions.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
        old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    }
    item({QStringLiteral("only"), {}, {}, {}, {}});
    ASSERT_TRUE(WriteExport(vault::Items::Open(db), target, kEnglish).written);
    EXPECT_TRUE(exported().startsWith(QStringLiteral("【Description】     only\r\n")));
    // No 'x' from the five thousand old bytes remains, so the file was truncated rather than
    // overwritten in part.
    EXPECT_FALSE(exported().contains(QLatin1Char('x')));
    struct stat st {};
    ::stat(QFile::encodeName(target).constData(), &st);
    // Masks off the file type bits to compare only the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Export, ATargetThatCannotBeWrittenIsReportedNotCounted) {
    item({QStringLiteral("one"), {}, {}, {}, {}});
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The three targets are: a missing parent folder, an existing folder, and a path beneath a
    // regular file.
    const QString targets[] = {dir.filePath(QStringLiteral("missing/out.txt")),
                               dir.filePath(QStringLiteral("folder")),
                               dir.filePath(QStringLiteral("plain/out.txt"))};
    for (const QString& path : targets) {
        const ExportResult r = WriteExport(vault::Items::Open(db), path, kEnglish);
        EXPECT_FALSE(r.written) << path.toStdString();
        EXPECT_FALSE(r.error.isEmpty()) << path.toStdString();
    }
    // The failed attempts left the folder a folder and the plain file empty.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("plain"))).size(), 0);
}

TEST_F(Export, AClosedVaultWritesNothing) {
    item({QStringLiteral("one"), {}, {}, {}, {}});
    // Closing the database before the export must make it fail without creating the target.
    db.close();
    const ExportResult r = WriteExport(vault::Items::Open(db), target, kEnglish);
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(QFile::exists(target));
}

namespace {

// Runs a test body in another language and puts English back afterwards.
struct LanguageScope {
    // Sets the global base that lang::Text reads. The destructor puts 0 back even when an
    // assertion ends the test early, so the language does not leak into later tests.
    explicit LanguageScope(qint16 base) { lang::LanguageBase = base; }
    ~LanguageScope() { lang::LanguageBase = 0; }
};

} // namespace

TEST_F(Export, ExportToTextTellsTheCountInTheCurrentLanguage) {
    for (int i = 0; i < 12; ++i)
        item({QStringLiteral("item %1").arg(i), {}, {}, {}, {}});
    // The first run uses the default base, which gives the English count message.
    ExportToText(vault::Items::Open(db), target, ui);
    EXPECT_EQ(ui.messages, QStringList{"Processed 12 records."});
    EXPECT_TRUE(exported().startsWith(QStringLiteral("【Description】     item ")));

    ui.messages.clear();
    // Base 300 gives the German strings the expectations below show.
    LanguageScope german(300);
    ExportToText(vault::Items::Open(db), target, ui);
    ASSERT_EQ(ui.messages.size(), 1);
    // The message is two table strings with the count between them.
    EXPECT_EQ(ui.messages[0], lang::Text(184) + QStringLiteral("12") + lang::Text(185));
    EXPECT_EQ(ui.messages[0], QStringLiteral("Verarbeitet: 12 Einträge."));
    // The German caption carries its line end into the title, so the value starts a new line.
    EXPECT_TRUE(exported().startsWith(QStringLiteral("【Beschreibung\r\n】  item ")));
}

TEST_F(Export, ExportToTextSaysSoWhenTheFileCannotBeWritten) {
    item({QStringLiteral("one"), {}, {}, {}, {}});
    const QString path = dir.filePath(QStringLiteral("missing/out.txt"));
    ExportToText(vault::Items::Open(db), path, ui);
    ASSERT_EQ(ui.messages.size(), 1);
    // The failure message is not the count message and names the path that could not be written.
    EXPECT_FALSE(ui.messages[0].contains(QStringLiteral("Processed")));
    EXPECT_TRUE(ui.messages[0].contains(path));
}
