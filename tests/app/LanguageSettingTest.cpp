/*
 * Tests the stored form of the language offset, kept in the LANGUAGE field of tabsys row ID=1. The
 * tests cover how an offset is written as text, how stored text is parsed, a round trip through a
 * temporary vault, and the fallback to the current language when the stored text cannot be used.
 * The two helpers read and write that field directly, so tests can see and plant the exact text.
 */
#include "LanguageSetting.h"
#include "TempVault.h"
#include "databasefunc.h"

#include <gtest/gtest.h>

using namespace tessel;

namespace {

QString storedLanguageText(const TempVault& tv) {
    vault::Connection db = tv.open();
    return vault::GetField(QStringLiteral("LANGUAGE"), QStringLiteral("tabsys"),
                           QStringLiteral("ID=1"), db);
}

// ASSERT in a void helper ends only the helper; the calling test goes on.
void setLanguageText(const TempVault& tv, const QString& text) {
    vault::Connection db = tv.open();
    ASSERT_TRUE(vault::UpdateField(QStringLiteral("LANGUAGE"), text, QStringLiteral("tabsys"),
                                   QStringLiteral("ID=1"), db));
}

} // namespace

TEST(LanguageSetting, StoredFormIsTheNumberLedByABlank) {
    // A non-negative number takes a blank where the sign would go: 300 becomes " 300", while -100
    // stays "-100".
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
    // Halves round to the even neighbour, 250.5 to 250 and 251.5 to 252. 3e20 is outside qint32
    // and gives nothing, while 70000 parses because it fits in 32 bits.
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
    // The loop ends on 0, so the blank-led " 0" form is also written and read back.
    for (qint16 base : {100, 200, 300, 400, 500, 0}) {
        EXPECT_TRUE(WriteLanguage(tv.path(), base));
        EXPECT_EQ(storedLanguageText(tv), StoredLanguage(base));
        EXPECT_EQ(ReadLanguage(tv.path()), base);
    }
}

TEST(LanguageSetting, StoredGermanStartsInGerman) {
    TempVault tv;
    setLanguageText(tv, QStringLiteral(" 300"));
    EXPECT_EQ(LanguageBaseFromStored(ReadLanguage(tv.path()), 0), 300);
}

TEST(LanguageSetting, UnusableValuesKeepTheCurrentLanguage) {
    TempVault tv;
    setLanguageText(tv, QStringLiteral("nonsense"));
    EXPECT_EQ(ReadLanguage(tv.path()), std::nullopt);
    EXPECT_EQ(LanguageBaseFromStored(ReadLanguage(tv.path()), 0), 0);
    // An offset outside the six is still used as it stands.
    setLanguageText(tv, QStringLiteral(" 50"));
    EXPECT_EQ(LanguageBaseFromStored(ReadLanguage(tv.path()), 0), 50);
    // One that does not fit the 16-bit offset is not.
    setLanguageText(tv, QStringLiteral(" 70000"));
    // 70000 parsed but is outside qint16, so the current offset 200 is kept.
    EXPECT_EQ(LanguageBaseFromStored(ReadLanguage(tv.path()), 200), 200);

    // A missing file reads as nothing, and a write to it fails.
    const QString missing = tv.folder() + QStringLiteral("/none.ovk");
    EXPECT_EQ(ReadLanguage(missing), std::nullopt);
    EXPECT_FALSE(WriteLanguage(missing, 300));
}
