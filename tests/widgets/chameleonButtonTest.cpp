/*
 * Tests chameleonButton, a QAbstractButton subclass with its own press drawing (visualState),
 * extra signals, access keys taken from '&' in its caption, a window mask that depends on its
 * look, and saving and loading settings through a QVariantMap. The ButtonForm fixture shows a real
 * window holding two buttons and focuses the first one. Mouse and key events go straight to that
 * button, while Alt access keys go to the form. Tests that need no window build a bare button
 * after TestApp().
 */
#include "widgets/chameleonButton.h"
#include "tests/widgets/TestApp.h"
#include "widgets/ButtonRegion.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using widgets::chameleonButton;

namespace {

// visualState() reports one of these two values: drawn up or drawn pressed down.
constexpr int kUp = chameleonButton::kUp;
constexpr int kDown = chameleonButton::kDown;

// A shown form with two buttons of the look every form uses.
class ButtonForm : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        form = std::make_unique<QWidget>();
        first = new chameleonButton(QStringLiteral("&Enter"), form.get());
        second = new chameleonButton(QStringLiteral("&Menu"), form.get());
        for (auto* b : {first, second}) {
            // Look 3 is one that cuts the corners through a mask (see
            // LookWithCutCornersShapesTheWindow), and scheme 2 is the one that uses the back and
            // fore colours.
            b->setButtonType(3);
            b->setColorScheme(2);
        }
        // At 67x19 the default event point (30, 9) lies inside the first button.
        first->setGeometry(10, 10, 67, 19);
        second->setGeometry(10, 40, 67, 19);
        form->resize(100, 80);
        form->show();
        form->activateWindow();
        // Alt shortcuts and focus moves only reach the active window, so every test starts after
        // the form is activated.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        first->setFocus();
    }

    void Press(Qt::MouseButton button, QPoint at = QPoint(30, 9)) {
        QTest::mousePress(first, button, Qt::NoModifier, at);
    }
    void Release(Qt::MouseButton button, QPoint at = QPoint(30, 9)) {
        QTest::mouseRelease(first, button, Qt::NoModifier, at);
    }
    void MoveHeld(QPoint to) {
        // The move carries the left button as held but no button as changed, as during a drag.
        QMouseEvent move(QEvent::MouseMove, to, first->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(first, &move);
    }

    // The form is the parent of both buttons, so freeing it after each test frees them too.
    std::unique_ptr<QWidget> form;
    chameleonButton* first = nullptr;
    chameleonButton* second = nullptr;
};

} // namespace

TEST_F(ButtonForm, LeftClickDrawsDownThenUpAndRaisesClickedAndClickOnce) {
    QSignalSpy clicked(first, &QAbstractButton::clicked);
    QSignalSpy click(first, &chameleonButton::Click);
    QSignalSpy down(first, &chameleonButton::MouseDown);
    Press(Qt::LeftButton);
    EXPECT_EQ(first->visualState(), kDown);
    EXPECT_EQ(clicked.count(), 0);
    Release(Qt::LeftButton);
    EXPECT_EQ(first->visualState(), kUp);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(click.count(), 1);
    ASSERT_EQ(down.count(), 1);
    // The first MouseDown argument is 1 for the left button; the right-press test shows 2 for the
    // right. The third argument is the x position, 30 here.
    EXPECT_EQ(down.at(0).at(0).toInt(), 1);
    EXPECT_FLOAT_EQ(down.at(0).at(2).toFloat(), 30.0f);
}

TEST_F(ButtonForm, DraggingOutDrawsUpAndBackInDrawsDownAndReleasingOutsideDoesNotClick) {
    QSignalSpy clicked(first, &QAbstractButton::clicked);
    QSignalSpy moves(first, &chameleonButton::MouseMove);
    Press(Qt::LeftButton);
    // x = 90 is past the 67-pixel width, so the button draws up while the press is still held.
    MoveHeld(QPoint(90, 9));
    EXPECT_EQ(first->visualState(), kUp);
    MoveHeld(QPoint(20, 5));
    EXPECT_EQ(first->visualState(), kDown);
    // y = -3 is above the top edge, which also counts as outside.
    MoveHeld(QPoint(20, -3));
    EXPECT_EQ(first->visualState(), kUp);
    Release(Qt::LeftButton, QPoint(20, -3));
    EXPECT_EQ(clicked.count(), 0);
    // Every held move raises MouseMove, inside or outside, giving 3 for the 3 moves.
    EXPECT_EQ(moves.count(), 3);
}

TEST_F(ButtonForm, RightPressNeitherDrawsDownNorLetsTheAccessKeyClickUntilTheNextLeftPress) {
    QSignalSpy clicked(first, &QAbstractButton::clicked);
    QSignalSpy down(first, &chameleonButton::MouseDown);
    Press(Qt::RightButton);
    EXPECT_EQ(first->visualState(), kUp);
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down.at(0).at(0).toInt(), 2);
    Release(Qt::RightButton);
    // After a right press, Alt+E does not click. The left click below restores the access key,
    // which the second Alt+E proves.
    QTest::keyClick(form.get(), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 0);

    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(30, 9));
    EXPECT_EQ(clicked.count(), 1);
    QTest::keyClick(form.get(), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(ButtonForm, AccessKeyClicksOnlyItsOwnButton) {
    QSignalSpy firstClicked(first, &QAbstractButton::clicked);
    QSignalSpy secondClicked(second, &QAbstractButton::clicked);
    QTest::keyClick(form.get(), Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(firstClicked.count(), 0);
    EXPECT_EQ(secondClicked.count(), 1);
    // The access key is reported in lower case even though the caption has a capital M.
    EXPECT_EQ(second->accessKey(), QChar(u'm'));
}

TEST_F(ButtonForm, CaptionWithoutAccessLetterHasNoShortcut) {
    // A doubled ampersand stands for a literal '&', so "A&&B" has no access letter and no
    // shortcut. In "&&x&y" the single '&' before y makes Alt+Y the shortcut.
    first->setText(QStringLiteral("A&&B"));
    EXPECT_TRUE(first->accessKey().isNull());
    EXPECT_TRUE(first->shortcut().isEmpty());
    QSignalSpy clicked(first, &QAbstractButton::clicked);
    QTest::keyClick(form.get(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 0);
    first->setText(QStringLiteral("&&x&y"));
    EXPECT_EQ(first->shortcut(), QKeySequence(QStringLiteral("Alt+Y")));
}

TEST_F(ButtonForm, CaptionSetThroughTheBaseClassFollowsTheButtonsAccessKeyRule) {
    // The base class would take "c" here; the button's rule finds no access letter.
    static_cast<QAbstractButton*>(first)->setText(QStringLiteral("&&a&&b&c"));
    QSignalSpy clicked(first, &QAbstractButton::clicked);
    QTest::keyClick(form.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(first->accessKey().isNull());
    // A caption set through the base class is parsed by the same rule, so Alt+Y clicks.
    static_cast<QAbstractButton*>(first)->setText(QStringLiteral("&&x&y"));
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ButtonForm, SpacePressDrawsDownAndReleaseClicksOnceDespiteRepeats) {
    QSignalSpy clicked(first, &QAbstractButton::clicked);
    QSignalSpy down(first, &chameleonButton::MouseDown);
    QSignalSpy keyDown(first, &chameleonButton::KeyDown);
    QSignalSpy keyPress(first, &chameleonButton::KeyPress);
    QTest::keyPress(first, Qt::Key_Space);
    EXPECT_EQ(first->visualState(), kDown);
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down.at(0).at(0).toInt(), 1);
    EXPECT_EQ(down.at(0).at(1).toInt(), 1);
    // 32 is the character code of the space key, passed to both KeyDown and KeyPress.
    EXPECT_EQ(keyDown.at(0).at(0).toInt(), 32);
    EXPECT_EQ(keyPress.at(0).at(0).toInt(), 32);
    // A held key repeats its press and sends releases marked as repeats.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                            true);
    // The last constructor argument marks this release as auto-repeat. Neither it nor the repeated
    // press may click; only the real release below clicks once.
    QCoreApplication::sendEvent(first, &repeatRelease);
    QTest::keyPress(first, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 0);
    QTest::keyRelease(first, Qt::Key_Space);
    EXPECT_EQ(first->visualState(), kUp);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ButtonForm, SpaceAfterARightPressStillClicks) {
    QSignalSpy clicked(first, &QAbstractButton::clicked);
    Press(Qt::RightButton);
    Release(Qt::RightButton);
    QTest::keyClick(first, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ButtonForm, ReleasingAnotherKeyAfterSpaceDoesNotClick) {
    QSignalSpy clicked(first, &QAbstractButton::clicked);
    QTest::keyPress(first, Qt::Key_Space);
    // Pressing another key while space is held cancels the click that releasing space would give.
    QTest::keyPress(first, Qt::Key_A);
    QTest::keyRelease(first, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(ButtonForm, DoubleClickGivesOneClickAndPressesWithFixedArguments) {
    QSignalSpy clicked(first, &QAbstractButton::clicked);
    QSignalSpy down(first, &chameleonButton::MouseDown);
    // What the window system delivers for a double click: press, release, double click, release.
    const QPointF at(30, 9);
    // A double click arrives as press, release, double-click, release. The buttons state is
    // LeftButton only while the button is held, meaning for the press and the double-click event.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool held = type != QEvent::MouseButtonRelease;
        QMouseEvent e(type, at, first->mapToGlobal(at), Qt::LeftButton,
                      held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(first, &e);
        if (type == QEvent::MouseButtonDblClick) {
            EXPECT_EQ(first->visualState(), kDown);
        }
    }
    EXPECT_EQ(clicked.count(), 1);
    ASSERT_EQ(down.count(), 2);
    const QList<QVariant>& again = down.at(1);
    EXPECT_EQ(again.at(0).toInt(), 1);
    EXPECT_EQ(again.at(1).toInt(), 1);
    // The second MouseDown, raised by the double-click event, carries 1, 1, 1.0 and 1.0 rather
    // than the real position (30, 9).
    EXPECT_FLOAT_EQ(again.at(2).toFloat(), 1.0f);
    EXPECT_FLOAT_EQ(again.at(3).toFloat(), 1.0f);
    EXPECT_EQ(first->visualState(), kUp);
    // The next plain click counts again.
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(30, 9),
                      QApplication::doubleClickInterval() + 10);
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(ButtonForm, ArrowKeysMoveTheFocusThroughTheForm) {
    ASSERT_TRUE(first->hasFocus());
    // Down and Right move the focus to the next button; Up and Left move it back.
    QTest::keyClick(first, Qt::Key_Down);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Left);
    EXPECT_TRUE(first->hasFocus());
    QTest::keyClick(first, Qt::Key_Right);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Up);
    EXPECT_TRUE(first->hasFocus());
}

TEST_F(ButtonForm, DisabledButtonIgnoresMouseKeysAndAccessKey) {
    QSignalSpy clicked(first, &QAbstractButton::clicked);
    QSignalSpy click(first, &chameleonButton::Click);
    first->setEnabled(false);
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(30, 9));
    QTest::keyClick(first, Qt::Key_Space);
    QTest::keyClick(form.get(), Qt::Key_E, Qt::AltModifier);
    // Even a programmatic click() must raise neither clicked nor Click while the button is
    // disabled.
    first->click();
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(click.count(), 0);
    EXPECT_EQ(first->visualState(), kUp);
    first->setEnabled(true);
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(30, 9));
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ButtonForm, EnterAndEscapeGoOnToTheForm) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(first, &enter);
    // Return is left unaccepted so that it goes on to the form, while space is accepted because
    // the button itself acts on it.
    EXPECT_FALSE(enter.isAccepted());
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(first, &space);
    EXPECT_TRUE(space.isAccepted());
}

TEST_F(ButtonForm, LookWithCutCornersShapesTheWindow) {
    // The mask equals ButtonRegion for the look and size, and it leaves out the top-left corner.
    EXPECT_EQ(first->mask(), widgets::ButtonRegion(3, 67, 19));
    EXPECT_FALSE(first->mask().contains(QPoint(0, 0)));
    first->resize(80, 25);
    // Resizing recomputes the mask, and look 2 clears it entirely.
    EXPECT_EQ(first->mask(), widgets::ButtonRegion(3, 80, 25));
    first->setButtonType(2);
    EXPECT_TRUE(first->mask().isEmpty());
    first->setButtonType(5);
    EXPECT_EQ(first->mask(), widgets::ButtonRegion(5, 80, 25));
}

TEST_F(ButtonForm, ZeroHeightButtonIgnoresRedraws) {
    first->resize(67, 0);
    // With zero height a press, even at a point on the edge, must leave the button drawn up.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 0), first->mapToGlobal(QPointF(3, 0)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(first, &press);
    EXPECT_EQ(first->visualState(), kUp);
}

TEST(chameleonButton, NewButtonHasTheDocumentedDefaults) {
    TestApp();
    chameleonButton button;
    EXPECT_EQ(button.buttonType(), 2);
    EXPECT_EQ(button.colorScheme(), 1);
    EXPECT_TRUE(button.showFocusRect());
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.text(), QString());
    // The default colours come from the palette's active Button and ButtonText roles.
    EXPECT_EQ(button.backColor(), button.palette().color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(button.foreColor(), button.palette().color(QPalette::Active, QPalette::ButtonText));
    EXPECT_EQ(button.visualState(), kUp);
    EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
}

TEST(chameleonButton, SettersNotifyWithTheirSavedSettingsKeys) {
    TestApp();
    chameleonButton button;
    QSignalSpy changed(&button, &chameleonButton::PropertyChanged);
    button.setButtonType(3);
    button.setText(QStringLiteral("&OK"));
    button.setEnabled(false);
    button.setFont(QFont(QStringLiteral("DejaVu Sans"), 13));
    button.setColorScheme(2);
    button.setShowFocusRect(false);
    button.setBackColor(Qt::red);
    button.setForeColor(Qt::blue);
    QStringList keys;
    for (const auto& args : changed)
        keys << args.at(0).toString();
    // Each setter raises PropertyChanged once with its own settings key, and the keys arrive in
    // the order the setters were called.
    EXPECT_EQ(keys,
              (QStringList{"btype", "tx", "enab", "font", "coltype", "focusr", "bcol", "fcol"}));
}

TEST(chameleonButton, PropertyNamesOfTheFormsReachTheSetters) {
    TestApp();
    chameleonButton button;
    // Property names the forms use reach the matching setters. Both "Caption" and "text" set the
    // caption and its access key.
    button.setProperty("ButtonType", 3);
    button.setProperty("ColorScheme", 2);
    button.setProperty("BackColor", QColor(212, 208, 200));
    button.setProperty("Caption", QStringLiteral("&Logout"));
    EXPECT_EQ(button.buttonType(), 3);
    EXPECT_EQ(button.colorScheme(), 2);
    EXPECT_EQ(button.colors().face, QColor(212, 208, 200));
    EXPECT_EQ(button.accessKey(), QChar(u'l'));
    button.setProperty("text", QStringLiteral("&Menu"));
    EXPECT_EQ(button.accessKey(), QChar(u'm'));
}

TEST(chameleonButton, SchemeOneIgnoresBackAndForeColours) {
    TestApp();
    chameleonButton button;
    const widgets::ButtonColors before = button.colors();
    button.setBackColor(QColor(1, 2, 3));
    button.setForeColor(QColor(4, 5, 6));
    // Under scheme 1, colors() ignores the back and fore colours. They are still kept, though,
    // because switching to scheme 2 applies them.
    EXPECT_EQ(button.colors().face, before.face);
    EXPECT_EQ(button.colors().text, before.text);
    button.setColorScheme(2);
    EXPECT_EQ(button.colors().face, QColor(1, 2, 3));
    EXPECT_EQ(button.colors().text, QColor(4, 5, 6));
}

TEST(chameleonButton, SavedSettingsRoundTripAndMissingKeysTakeDefaults) {
    TestApp();
    chameleonButton saved;
    saved.setButtonType(5);
    saved.setText(QStringLiteral("&Save"));
    saved.setEnabled(false);
    saved.setColorScheme(2);
    saved.setShowFocusRect(false);
    saved.setBackColor(QColor(10, 20, 30));
    saved.setForeColor(QColor(40, 50, 60));
    QVariantMap bag;
    saved.WriteProperties(bag);
    // One entry is written per setting, eight in all. Reading an empty map below gives the same
    // defaults as a new button.
    EXPECT_EQ(bag.size(), 8);

    chameleonButton loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.buttonType(), 5);
    EXPECT_EQ(loaded.text(), QStringLiteral("&Save"));
    EXPECT_EQ(loaded.accessKey(), QChar(u's'));
    EXPECT_FALSE(loaded.isEnabled());
    EXPECT_EQ(loaded.colorScheme(), 2);
    EXPECT_FALSE(loaded.showFocusRect());
    EXPECT_EQ(loaded.colors().face, QColor(10, 20, 30));
    EXPECT_EQ(loaded.colors().text, QColor(40, 50, 60));

    chameleonButton fresh;
    fresh.ReadProperties({});
    EXPECT_EQ(fresh.buttonType(), 2);
    EXPECT_EQ(fresh.colorScheme(), 1);
    EXPECT_TRUE(fresh.isEnabled());
    EXPECT_TRUE(fresh.showFocusRect());
}
