/*
 * Checks the localized message table and the code that puts failures and Qt's built-in texts into
 * the chosen language. lang::Message(msg, base) is looked up with base 0 for English and 100 to
 * 500 for the five other languages, and gives English for any other base. FailureText reads the
 * shared lang::LanguageBase, so the test that sets it saves the value first and puts it back at
 * the end. ApplyQtTranslations is checked through the Cancel button of a real QMessageBox, built
 * again after each switch.
 */
#include "lang/Messages.h"
#include "lang/LanguageBase.h"
#include "lang/QtTranslations.h"
#include "tests/common/TestApplication.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>

namespace {

// Collects the distinct %1 to %9 markers of a text as a set, so order and repeats don't count: "%2
// of %1, %1" gives {%1, %2}.
QSet<QString> Placeholders(const QString& text) {
    QSet<QString> found;
    // Static, so the pattern is compiled once for all calls; it takes one digit only, so "%0" and
    // a lone "%" are not markers.
    static const QRegularExpression marker(QStringLiteral("%[1-9]"));
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

} // namespace

// Every message has six texts, each translated, each with the placeholders of the English one.
TEST(Messages, EveryMessageHasSixTextsWithTheSamePlaceholders) {
    // Every integer from 0 to Count-1 is cast to a message, so each of them must have a row.
    for (int i = 0; i < int(lang::Msg::Count); ++i) {
        const auto message = lang::Msg(i);
        const QString english = lang::Message(message, 0);
        // ASSERT ends the test at the first message without English text, since the checks below
        // compare every translation against it.
        ASSERT_FALSE(english.isEmpty()) << "message " << i << " has no row";
        // Bases 100, 200, 300, 400 and 500 are the five non-English languages; with base 0 that
        // makes six texts per message.
        for (qint16 base = 100; base <= 500; base += 100) {
            const QString text = lang::Message(message, base);
            EXPECT_FALSE(text.isEmpty()) << "message " << i << " base " << base;
            // A text equal to the English one counts as untranslated, so a translation that
            // happens to match English word for word fails here.
            EXPECT_NE(text, english) << "message " << i << " base " << base << " not translated";
            EXPECT_EQ(Placeholders(text), Placeholders(english))
                << "message " << i << " base " << base;
        }
    }
}

TEST(Messages, AnUnknownLanguageGetsEnglish) {
    // Negative, not a multiple of 100, past the last block, and near the top of qint16: each must
    // give the English row.
    for (qint16 base : {qint16(-100), qint16(50), qint16(600), qint16(32000)})
        EXPECT_EQ(lang::Message(lang::Msg::InvalidSeconds, base),
                  lang::Message(lang::Msg::InvalidSeconds, 0))
            << base;
}

// The vault's failures that it names are worded in the user's language with the file (and the
// reason) filled in whole, even where a name holds a placeholder; any other failure shows the
// vault's own description.
TEST(Messages, TheVaultsNamedFailuresAreWordedInTheLanguage) {
    // The "%2" in the path is a marker that a later QString::arg would replace, so finding the
    // path whole shows that text already filled in is not filled again.
    const QString path = QStringLiteral("/home/u/100%2 sure/v.ovk");
    const QString reason = QStringLiteral("Read-only file system");
    const struct {
        vault::Failure kind;
        QStringList details;
        lang::Msg row;
    } cases[] = {
        {vault::Failure::VaultReplaced, {path}, lang::Msg::VaultReplaced},
        {vault::Failure::VaultVanished, {path}, lang::Msg::VaultVanished},
        {vault::Failure::VaultNotCreated, {path, reason}, lang::Msg::VaultNotCreated},
    };
    // LanguageBase is global and read by FailureText, so it is saved here and put back at the end
    // for later tests.
    const qint16 saved = lang::LanguageBase;
    // Each named failure is tried in all six languages, base 0 included.
    for (const auto& c : cases) {
        const vault::VaultError error(c.kind, c.details, QStringLiteral("the vault's own words"));
        for (qint16 base = 0; base <= 500; base += 100) {
            lang::LanguageBase = base;
            const QString text = lang::FailureText(error);
            // If a row opens with %1, the prefix taken below is empty and the startsWith check
            // passes for any text.
            const QString row = lang::Message(c.row, base);
            EXPECT_TRUE(text.contains(path)) << base << " " << text.toStdString();
            // Only VaultNotCreated carries a second detail, the reason.
            if (c.details.size() > 1) {
                EXPECT_TRUE(text.contains(reason)) << base << " " << text.toStdString();
            }
            // The row's own words surround what was filled in.
            EXPECT_TRUE(text.startsWith(row.left(row.indexOf(QStringLiteral("%1")))))
                << base << " " << text.toStdString();
        }
    }
    // A VaultError built from a description alone is not a named kind, so even under a non-English
    // base the result is that description, unchanged.
    lang::LanguageBase = 200;
    EXPECT_EQ(lang::FailureText(vault::VaultError(QStringLiteral("the vault's own words"))),
              QStringLiteral("the vault's own words"));
    lang::LanguageBase = saved;
}

// Qt's own texts follow the language and go back to English with it.
TEST(QtTranslations, MessageBoxButtonsFollowTheLanguage) {
    // Qt needs an application object before any QMessageBox is built, so TestApp is called first.
    TestApp();
    // Builds a new box on each call so its button text follows the translators installed at that
    // moment; '&' is dropped because mnemonic markers differ between languages.
    const auto cancelText = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        return box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&'));
    };
    // The order matters: languages are switched straight into one another, back to English, then
    // two bases that expect the same Cancel text, then English again. Each step must replace the
    // earlier translation rather than stack on it.
    const struct {
        qint16 base;
        const char16_t* cancel;
    } cases[] = {{200, u"Annuler"}, {300, u"Abbrechen"}, {400, u"キャンセル"}, {0, u"Cancel"},
                 {100, u"取消"},    {500, u"取消"},      {0, u"Cancel"}};
    for (const auto& c : cases) {
        // The expected result is true for every non-English base and false for English.
        EXPECT_EQ(lang::ApplyQtTranslations(c.base), c.base != 0) << c.base;
        EXPECT_EQ(cancelText(), QString::fromUtf16(c.cancel)) << c.base;
    }
}
