#include "Messages.h"
#include "QtApp.h"
#include "QtTranslations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>

namespace {

QSet<QString> Placeholders(const QString& text) {
    QSet<QString> found;
    static const QRegularExpression marker(QStringLiteral("%[1-9]"));
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

} // namespace

// Every message has six texts, each translated, each with the placeholders of the English one.
TEST(Messages, EveryMessageHasSixTextsWithTheSamePlaceholders) {
    for (int i = 0; i < int(lang::Msg::Count); ++i) {
        const auto message = lang::Msg(i);
        const QString english = lang::Message(message, 0);
        ASSERT_FALSE(english.isEmpty()) << "message " << i << " has no row";
        for (qint16 base = 100; base <= 500; base += 100) {
            const QString text = lang::Message(message, base);
            EXPECT_FALSE(text.isEmpty()) << "message " << i << " base " << base;
            EXPECT_NE(text, english) << "message " << i << " base " << base << " not translated";
            EXPECT_EQ(Placeholders(text), Placeholders(english))
                << "message " << i << " base " << base;
        }
    }
}

TEST(Messages, AnUnknownLanguageGetsEnglish) {
    for (qint16 base : {qint16(-100), qint16(50), qint16(600), qint16(32000)})
        EXPECT_EQ(lang::Message(lang::Msg::InvalidSeconds, base),
                  lang::Message(lang::Msg::InvalidSeconds, 0))
            << base;
}

// Qt's own texts follow the language and go back to English with it.
TEST(QtTranslations, MessageBoxButtonsFollowTheLanguage) {
    QtApp();
    const auto cancelText = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        return box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&'));
    };
    const struct {
        qint16 base;
        const char16_t* cancel;
    } cases[] = {{200, u"Annuler"}, {300, u"Abbrechen"}, {400, u"キャンセル"}, {0, u"Cancel"},
                 {100, u"取消"},    {500, u"取消"},      {0, u"Cancel"}};
    for (const auto& c : cases) {
        EXPECT_EQ(lang::ApplyQtTranslations(c.base), c.base != 0) << c.base;
        EXPECT_EQ(cancelText(), QString::fromUtf16(c.cancel)) << c.base;
    }
}
