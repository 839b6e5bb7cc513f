/*
 * Tests the settings kept in a vault's single tabsys row: the language offset, the tree height,
 * the master password check and the auto-logoff values. The helpers open a fresh connection for
 * each call to read or plant one column as text, so every check sees what is stored in the file,
 * and junkVault supplies a file that is no vault. Readers that take a path must cope with missing
 * or unusable files by giving nothing or a default. Writers on a closed connection return false.
 */
#include "vault/Settings.h"
#include "tests/common/TempVault.h"
#include "vault/Encodepass.h"
#include "vault/databasefunc.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vault;

namespace {

// Opens its own connection on each call, so the value seen is what another session would read,
// whatever the test's own connection holds.
QString storedText(const TempVault& tv, const char* column) {
    Connection db = tv.open();
    return GetField(QLatin1String(column), QStringLiteral("tabsys"), QStringLiteral("ID=1"), db);
}

// Plants raw text in a setting column so readers can be fed values the writers never produce.
void setText(const TempVault& tv, const char* column, const QString& text) {
    Connection db = tv.open();
    ASSERT_TRUE(UpdateField(QLatin1String(column), text, QStringLiteral("tabsys"),
                            QStringLiteral("ID=1"), db));
}

// Writes 4096 bytes of 'j' under an .ovk name; the path is returned even if the write failed.
QString junkVault(const TempVault& tv) {
    QFile junk(tv.folder() + QStringLiteral("/junk.ovk"));
    if (junk.open(QIODevice::WriteOnly))
        junk.write(QByteArray(4096, 'j'));
    return junk.fileName();
}

} // namespace

// A nonnegative number gets a blank where a sign would go, so 300 is stored as " 300" and -100 as
// "-100".
TEST(LanguageSetting, StoredFormIsTheNumberLedByABlank) {
    EXPECT_EQ(StoredLanguage(0), QStringLiteral(" 0"));
    EXPECT_EQ(StoredLanguage(300), QStringLiteral(" 300"));
    EXPECT_EQ(StoredLanguage(500), QStringLiteral(" 500"));
    EXPECT_EQ(StoredLanguage(-100), QStringLiteral("-100"));
}

TEST(LanguageSetting, ParsesStoredTextWithBlanks) {
    struct Case {
        const char* text;
        std::optional<qint32> value;
    };
    // "250.5" and "251.5" show halves rounded to the even neighbour; " 70000" parses because it
    // fits qint32, and its range is checked only by LanguageBaseFromStored.
    const Case cases[] = {
        {" 300", 300},         {"300", 300},           {"  100  ", 100},       {" 0", 0},
        {"-100", -100},        {"250.5", 250},         {"251.5", 252},         {"", std::nullopt},
        {"abc", std::nullopt}, {"无效", std::nullopt}, {"3e20", std::nullopt}, {" 70000", 70000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseStoredLanguage(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(LanguageSetting, WriteThenReadRoundTripsEveryLanguage) {
    TempVault tv;
    EXPECT_EQ(ReadLanguage(tv.path()), 0) << "a fresh vault speaks English";
    // Each value is written through the path, checked as stored text, then read back through both
    // the path and a connection.
    for (qint16 base : {100, 200, 300, 400, 500, -100, 0}) {
        EXPECT_TRUE(WriteLanguage(tv.path(), base));
        EXPECT_EQ(storedText(tv, "LANGUAGE"), StoredLanguage(base));
        EXPECT_EQ(ReadLanguage(tv.path()), base);
        Connection db = tv.open();
        EXPECT_EQ(ReadLanguage(db), base) << "the session's reader follows the same rule";
    }
}

TEST(LanguageSetting, WriteOnTheSessionConnection) {
    TempVault tv;
    Connection db = tv.open();
    EXPECT_TRUE(WriteLanguage(qint16(400), db));
    EXPECT_EQ(storedText(tv, "LANGUAGE"), QStringLiteral(" 400"));
    // A default-constructed Connection is not open: writes return false and reads give nullopt.
    Connection closed;
    EXPECT_FALSE(WriteLanguage(qint16(200), closed));
    EXPECT_EQ(ReadLanguage(closed), std::nullopt);
}

TEST(LanguageSetting, UnusableValuesKeepTheCurrentLanguage) {
    TempVault tv;
    setText(tv, "LANGUAGE", QStringLiteral("nonsense"));
    EXPECT_EQ(ReadLanguage(tv.path()), std::nullopt);
    // LanguageBaseFromStored falls back to its second argument when nothing usable was read.
    EXPECT_EQ(LanguageBaseFromStored(ReadLanguage(tv.path()), 0), 0);
    // An offset outside the six is still used as it stands.
    setText(tv, "LANGUAGE", QStringLiteral(" 50"));
    EXPECT_EQ(LanguageBaseFromStored(ReadLanguage(tv.path()), 0), 50);
    // One that does not fit the 16-bit offset is not.
    setText(tv, "LANGUAGE", QStringLiteral(" 70000"));
    EXPECT_EQ(LanguageBaseFromStored(ReadLanguage(tv.path()), 200), 200);

    // A missing file is neither read nor written, and a junk file reads as nothing.
    const QString missing = tv.folder() + QStringLiteral("/none.ovk");
    EXPECT_EQ(ReadLanguage(missing), std::nullopt);
    EXPECT_FALSE(WriteLanguage(missing, 300));
    EXPECT_EQ(ReadLanguage(junkVault(tv)), std::nullopt);
}

TEST(TreeHeightSetting, StoredModeSurvivesARestart) {
    TempVault tv;
    EXPECT_EQ(ReadTreeHeight(tv.path()), 0) << "a fresh vault starts with the short tree";
    for (qint16 mode : {1, 0}) {
        {
            Connection session = tv.open();
            EXPECT_TRUE(StoreTreeHeight(mode, session));
        }
        EXPECT_EQ(storedText(tv, "EXPEND"), QString::number(mode));
        EXPECT_EQ(ReadTreeHeight(tv.path()), mode);
    }
}

TEST(TreeHeightSetting, LoggedOutWriteFailsQuietlyAndStoresNothing) {
    TempVault tv;
    Connection closed;
    EXPECT_FALSE(StoreTreeHeight(1, closed));
    EXPECT_EQ(ReadTreeHeight(tv.path()), 0);
}

TEST(TreeHeightSetting, OnlyTheTextOneMeansTallTree) {
    TempVault tv;
    // Blanks, other digits, a leading zero, words and the empty text all mean the short tree; only
    // the exact text "1" gives 1.
    for (const char* value : {"0", "", " 1", "2", "true", "01"}) {
        setText(tv, "EXPEND", QLatin1String(value));
        EXPECT_EQ(ReadTreeHeight(tv.path()), 0) << value;
    }
    setText(tv, "EXPEND", QStringLiteral("1"));
    EXPECT_EQ(ReadTreeHeight(tv.path()), 1);
}

TEST(TreeHeightSetting, UnreadableVaultGivesTheShortTree) {
    TempVault tv;
    EXPECT_EQ(ReadTreeHeight(tv.folder() + QStringLiteral("/missing.ovk")), 0);
    EXPECT_EQ(ReadTreeHeight(junkVault(tv)), 0);
}

TEST(PasswordSetting, FreshVaultOpensWithTheInitialPasswordOnly) {
    TempVault tv;
    Connection db = tv.open();
    EXPECT_TRUE(HasSettingsRow(db));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("468"), db));
    // Empty, shorter, longer and blank-padded texts are each rejected, so only the exact text
    // matches.
    for (const char* wrong : {"", "46", "4680", " 468", "468 "})
        EXPECT_FALSE(PasswordMatches(QLatin1String(wrong), db)) << wrong;
}

TEST(PasswordSetting, StoredPasswordReplacesTheOldOne) {
    TempVault tv;
    Connection db = tv.open();
    ASSERT_TRUE(StorePassword(QStringLiteral("Neu 密码"), db));
    // FIELD_1 holds EncodePassword of the text, not the text itself.
    EXPECT_EQ(storedText(tv, "FIELD_1"), EncodePassword(QStringLiteral("Neu 密码")));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Neu 密码"), db));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("468"), db));
    Connection closed;
    EXPECT_FALSE(StorePassword(QStringLiteral("x"), closed));
}

TEST(PasswordSetting, VaultWithoutSettingsRowHasNoPassword) {
    TempVault tv;
    Connection db = tv.open();
    // With the row deleted, nothing matches and StorePassword returns false.
    db.exec(QStringLiteral("delete from tabsys"));
    EXPECT_FALSE(HasSettingsRow(db));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("468"), db));
    EXPECT_FALSE(StorePassword(QStringLiteral("468"), db));
}

TEST(LogoffSetting, WholeNumbersAreReadOthersKeepTheFallback) {
    TempVault tv;
    // Blanks around a whole number are allowed.
    setText(tv, "FIELD_COUNT", QStringLiteral(" 90 "));
    setText(tv, "FIELD_CHECKNEVER", QStringLiteral("1"));
    setText(tv, "FIELD_EXITAPP", QStringLiteral("1"));
    {
        Connection db = tv.open();
        const LogoffValues v = ReadLogoffValues(db, {600, 0, 0});
        EXPECT_EQ(v.seconds, 90);
        EXPECT_EQ(v.checkNever, 1);
        EXPECT_EQ(v.exitApp, 1);
    }
    // A word, an empty text and a fraction each fall back to the matching value of {600, 0, 0};
    // unlike the language parser, "1.5" is not rounded.
    setText(tv, "FIELD_COUNT", QStringLiteral("soon"));
    setText(tv, "FIELD_CHECKNEVER", QStringLiteral(""));
    setText(tv, "FIELD_EXITAPP", QStringLiteral("1.5"));
    Connection db = tv.open();
    const LogoffValues v = ReadLogoffValues(db, {600, 0, 0});
    EXPECT_EQ(v.seconds, 600);
    EXPECT_EQ(v.checkNever, 0);
    EXPECT_EQ(v.exitApp, 0);
}
