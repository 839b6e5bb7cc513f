/*
 * Checks that LongRunWrap keeps word wrapping unless the text holds an unbroken run of characters
 * longer than LongRunWrap::kLongestWordRun, and switches to wrapping anywhere when it does. One
 * table test calls the static FittingMode directly. A second test attaches a LongRunWrap to a
 * shown QPlainTextEdit and reads the box's wrap mode after whole-text replacement, insertion at
 * the end and a Backspace.
 */
#include "widgets/LongRunWrap.h"
#include "tests/widgets/TestApp.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using widgets::LongRunWrap;

namespace {

constexpr auto kWords = QTextOption::WrapAtWordBoundaryOrAnywhere;
constexpr auto kAnywhere = QTextOption::WrapAnywhere;

// Builds a run with no break points, so Unbroken(limit) sits exactly at the limit and
// Unbroken(limit + 1) is one character over it.
QString Unbroken(qsizetype length) {
    return QString(length, QLatin1Char('x'));
}

} // namespace

TEST(LongRunWrap, OnlyARunLongerThanTheLimitWrapsAnywhere) {
    const qsizetype limit = LongRunWrap::kLongestWordRun;
    const struct {
        const char* name;
        QString text;
        QTextOption::WrapMode mode;
    } cases[] = {
        {"empty", QString(), kWords},
        {"words", QStringLiteral("My bank - sign in to online banking"), kWords},
        {"run at the limit", Unbroken(limit), kWords},
        {"run one past the limit", Unbroken(limit + 1), kAnywhere},
        {"long run after words", QStringLiteral("see ") + Unbroken(limit + 1), kAnywhere},
        {"long text of short runs", (Unbroken(limit) + QLatin1Char(' ')).repeated(50), kWords},
        {"runs split by a line break", Unbroken(limit) + QLatin1Char('\n') + Unbroken(limit),
         kWords},
        {"runs split by a tab", Unbroken(limit) + QLatin1Char('\t') + Unbroken(limit), kWords},
        {"address ending in a long run",
         QStringLiteral("https://example.org/") + Unbroken(limit + 1), kAnywhere},
        {"long address with slashes",
         QStringLiteral("https://example.org") + QStringLiteral("/0123456789abcdef").repeated(100),
         kWords},
    };
    // Spaces, line breaks and tabs each end a run. The slash cases expect word mode for a long
    // address whose only separators are slashes, yet wrap-anywhere for a long run after the last
    // slash, so a slash ends a run too.
    for (const auto& c : cases)
        EXPECT_EQ(LongRunWrap::FittingMode(c.text), c.mode) << c.name;
}

// The mode follows the text however it arrives.
TEST(LongRunWrap, TheBoxFollowsItsText) {
    TestApp();
    QPlainTextEdit box;
    box.resize(200, 60);
    // Constructing the helper on the box is all the wiring needed; the test keeps no pointer to
    // it.
    new LongRunWrap(&box);
    box.show();
    EXPECT_EQ(box.wordWrapMode(), kWords);

    box.setPlainText(Unbroken(5000));
    EXPECT_EQ(box.wordWrapMode(), kAnywhere);
    box.setPlainText(QStringLiteral("short words"));
    EXPECT_EQ(box.wordWrapMode(), kWords);

    box.moveCursor(QTextCursor::End);
    // "words" and the pasted run make one run of one past the limit.
    box.insertPlainText(Unbroken(LongRunWrap::kLongestWordRun - 4));
    EXPECT_EQ(box.wordWrapMode(), kAnywhere);
    // One Backspace shortens the run from limit + 1 to exactly the limit, which must switch the
    // box back to word wrapping.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.wordWrapMode(), kWords);
}
