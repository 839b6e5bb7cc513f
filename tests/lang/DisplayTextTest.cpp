/*
 * Checks the helpers that turn a stored localised text into what a control shows. DisplayText
 * drops only the CR and LF characters at the end of a text. SetCaption puts that shortened text on
 * a control but keeps the stored text, so Caption can hand it back. Each widget test calls TestApp
 * before it builds any control.
 */
#include "lang/DisplayText.h"
#include "tests/common/TestApplication.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using lang::Caption;
using lang::DisplayText;
using lang::SetCaption;

// Each case pairs a stored text with DisplayText's result. Only line ends at the very end go: "恢复
// " keeps its two spaces, "a\r\nb" keeps its inner line end, and "x\r\n\r\n" loses both pairs to
// give "x".
TEST(DisplayText, DropsOnlyTrailingLineEnds) {
    const struct {
        const char16_t* stored;
        const char16_t* shown;
    } cases[] = {
        {u"Restauration\r\n", u"Restauration"},
        {u"En second lieu\r", u"En second lieu"},
        {u"關於\n", u"關於"},
        {u"恢复  ", u"恢复  "},
        {u"Sauve le plat", u"Sauve le plat"},
        {u"a\r\nb", u"a\r\nb"},
        {u"x\r\n\r\n", u"x"},
        {u"\r\n", u""},
        {u"", u""},
        {u"trailing blank \r\n", u"trailing blank "},
    };
    for (const auto& c : cases) {
        // Both sides go through fromUtf16, so the CJK cases compare exactly.
        EXPECT_EQ(DisplayText(QString::fromUtf16(c.stored)), QString::fromUtf16(c.shown));
    }
}

TEST(DisplayText, CaptionKeepsTheStoredTextWhileTheControlShowsIt) {
    TestApp();
    const QString stored = QString::fromUtf16(u"Beschreibung\r\n");
    QLabel label;
    QPushButton button;
    QCheckBox check;
    QGroupBox frame;
    // The same stored text goes onto four kinds of control. Caption must return it with its CR LF,
    // while the texts checked below show it without.
    for (QWidget* control : std::initializer_list<QWidget*>{&label, &button, &check, &frame}) {
        ASSERT_TRUE(SetCaption(control, stored));
        // The class name in the failure message tells which of the four controls lost the stored
        // text.
        EXPECT_EQ(Caption(control), stored) << control->metaObject()->className();
    }
    EXPECT_EQ(label.text(), QStringLiteral("Beschreibung"));
    EXPECT_EQ(button.text(), QStringLiteral("Beschreibung"));
    EXPECT_EQ(frame.title(), QStringLiteral("Beschreibung"));
    // Once code writes another text, that text is the caption.
    label.setText(QStringLiteral("node text"));
    EXPECT_EQ(Caption(&label), QStringLiteral("node text"));
    // A control never captioned gives what it shows.
    QLabel plain(QStringLiteral("plain"));
    EXPECT_EQ(Caption(&plain), QStringLiteral("plain"));
}

// A line edit holds typed input, so SetCaption returns false and "typed" stays. A progress bar and
// a bare widget have no text that can be set, so they are refused too. Caption of the bare widget
// is an empty QString.
TEST(DisplayText, TextBoxesAndControlsWithoutTextGetNoCaption) {
    TestApp();
    QLineEdit box(QStringLiteral("typed"));
    EXPECT_FALSE(SetCaption(&box, QStringLiteral("Password")));
    EXPECT_EQ(box.text(), QStringLiteral("typed"));
    QProgressBar bar; // its "text" is read-only
    EXPECT_FALSE(SetCaption(&bar, QStringLiteral("Password")));
    QWidget bare;
    EXPECT_FALSE(SetCaption(&bare, QStringLiteral("Password")));
    EXPECT_EQ(Caption(&bare), QString());
}
