#include "vault/Encodepass.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using vault::CodesToHex;
using vault::EncodePassword;
using vault::ProductText;

TEST(EncodePassword, WorkedExampleAbc) {
    EXPECT_EQ(EncodePassword(QStringLiteral("abc")),
              QStringLiteral("424775028CCCA800037895B707CC73"));
}

TEST(EncodePassword, KnownEncodingsAreThirtyUpperHexDigits) {
    for (const QString& p : {QString(), QStringLiteral("468"), QStringLiteral("Password1"),
                             QStringLiteral("correct horse battery staple")}) {
        const QString e = EncodePassword(p);
        EXPECT_EQ(e.size(), 30) << p.toStdString() << " -> " << e.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(e).hasMatch());
    }
}

TEST(EncodePassword, OnlyTheFirstThirtyCharactersCount) {
    const QString base(30, QLatin1Char('x'));
    EXPECT_EQ(EncodePassword(base + QStringLiteral("tail one")),
              EncodePassword(base + QStringLiteral("other")));
    EXPECT_NE(EncodePassword(base.left(29)), EncodePassword(base));
}

TEST(EncodePassword, CaseMatters) {
    EXPECT_NE(EncodePassword(QStringLiteral("secret")), EncodePassword(QStringLiteral("Secret")));
}

// The separator stands second in the number text, so it enters only the first two windows,
// whose hexadecimal digits (positions 1 to 10) all lie before the first selected position (20):
// the encoding is the same under either separator, and a change of locale cannot lock anyone out.
TEST(EncodePassword, DecimalSeparatorDoesNotChangeTheResult) {
    for (const QString& p :
         {QStringLiteral("abc"), QString(), QStringLiteral("468"), QString(30, QChar(0xFF))}) {
        const QString dot = EncodePassword(p, QLatin1Char('.'));
        EXPECT_EQ(EncodePassword(p, QLatin1Char(',')), dot) << p.toStdString();
    }
    EXPECT_EQ(EncodePassword(QStringLiteral("abc"), QLatin1Char(',')),
              QStringLiteral("424775028CCCA800037895B707CC73"));
    // ... although the windows that carry it do differ
    EXPECT_NE(CodesToHex(QStringLiteral("3.6")), CodesToHex(QStringLiteral("3,6")));
}

// Characters enter through Windows-1252: the euro sign is 0x80, and a character the code page
// lacks counts as "?".
TEST(EncodePassword, CharactersEnterThroughWindows1252) {
    EXPECT_EQ(vault::AnsiCode(QChar(0x20AC)), 0x80);
    EXPECT_EQ(vault::AnsiCode(QChar(0x00E9)), 0xE9);
    EXPECT_EQ(vault::AnsiCode(QChar(0x65E0)), int('?'));
    EXPECT_EQ(EncodePassword(QString(QChar(0x65E0))), EncodePassword(QStringLiteral("?")));
    EXPECT_NE(EncodePassword(QString(QChar(0x20AC))), EncodePassword(QStringLiteral("?")));
}

TEST(ProductText, FifteenSignificantDigitsAndExponentForm) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {3.645045984061930e75, "3.64504598406193E+75"},
        {1.0e100, "1E+100"},
        {1.5e15, "1.5E+15"},
        {123456789012345.0, "123456789012345"},
        {-2.5e20, "-2.5E+20"},
        {99999999999999999.0, "1E+17"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProductText(c.value, QLatin1Char('.')), QLatin1String(c.text)) << c.text;
    EXPECT_EQ(ProductText(1.5e15, QLatin1Char(',')), QStringLiteral("1,5E+15"));
}

TEST(CodesToHex, WindowsOfOneToThreeCharacters) {
    EXPECT_EQ(CodesToHex(QStringLiteral("1.2")), QStringLiteral("78C3A")); // 494650
    EXPECT_EQ(CodesToHex(QStringLiteral("E+")), QStringLiteral("1B1F"));   // 6943
    EXPECT_EQ(CodesToHex(QStringLiteral("5")), QStringLiteral("35"));      // 53
}

// Values from an independent implementation written from the rules. "amzxqzeq" and "fczrzibv"
// are passwords whose exact product, rounded once, would end differently (…0A8688, …098081):
// the product must be rounded after every multiplication. "pé" has a mantissa with trailing
// zeros dropped and so a shorter result.
TEST(EncodePassword, MatchesReferenceValues) {
    struct Case {
        const char16_t* password;
        const char* encoding;
    } cases[] = {
        {u"amzxqzeq", "EDE74FBD8A5CE7FE72752D780B8D8F"},
        {u"fczrzibv", "82D859AF86CD27790B886AC8088A8A"},
        {u"468", "A858120F75EDE74ABD7652A7E80686"},
        {u"", "A5176855768898427B81003799C881"},
        {u"Password1", "2D7813057BC92806088295B7FC5F8A"},
        {u"p\u00e9", "4D48127B8327B81CBA854C87750"},
        {u"\u20ac", "8A98E56E8C8C1841758C7CB7D82E8A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodePassword(QString::fromUtf16(c.password)), QLatin1String(c.encoding))
            << QString::fromUtf16(c.password).toStdString();
}

// Found by fuzzing: NUL characters enter with code 0 and one outside the code page as "?"; the
// product's text keeps ten significant digits (4.027452692E+71), so the encoding has only 17.
// Reference from an independent implementation written from the rules.
TEST(EncodePassword, AShortProductTextGivesAShortEncoding) {
    const char16_t units[] = {0x0100, 0, 0, 0, u'!', 0, 0};
    EXPECT_EQ(EncodePassword(QString(reinterpret_cast<const QChar*>(units), 7)),
              QStringLiteral("07F846207615D86DB"));
}
