// Wrong master passwords: three cost nothing, then each attempt waits a second longer, up to
// ten; the right one starts the count again.
#include "tests/app/AppFixture.h"

#include "app/UnlockDelay.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// The wait is read before each wrong password, so entry n is the wait after n misses: index 3 is
// 1, and index 12 reaches the cap of 10.
TEST(UnlockDelay, WaitsGrowByOneSecondUpToTen) {
    tessel::UnlockDelay delay;
    QList<int> waits;
    for (int attempt = 0; attempt < 16; ++attempt) {
        waits << delay.secondsBeforeNextCheck();
        delay.wrongPassword();
    }
    EXPECT_EQ(waits, (QList<int>{0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10}));
    // A right password resets the count, so three more misses give 1 second again.
    delay.rightPassword();
    EXPECT_EQ(delay.secondsBeforeNextCheck(), 0);
    for (int i = 0; i < 3; ++i)
        delay.wrongPassword();
    EXPECT_EQ(delay.secondsBeforeNextCheck(), 1);
}

class UnlockWindow : public WindowTest {
protected:
    // Pressing Return in the box submits the attempt, as a user would.
    void attempt(const QString& password) {
        w->TextPassword()->setText(password);
        QTest::keyClick(w->TextPassword(), Qt::Key_Return);
    }
    void wrong(int times) {
        for (int i = 0; i < times; ++i)
            attempt(QStringLiteral("wrong"));
    }
};

TEST_F(UnlockWindow, TheFourthAttemptWaitsWithTheWaitShownThenIsChecked) {
    openWindow();
    wrong(3);
    EXPECT_FALSE(w->unlockTimer()->isActive());
    EXPECT_EQ(w->Labelmess()->text(), QStringLiteral("Non valid Password"));

    // The fourth attempt is delayed even with the right password, which is checked only after the
    // wait.
    attempt(QStringLiteral("468"));
    EXPECT_FALSE(w->loggedIn()); // not checked yet
    EXPECT_TRUE(w->unlockTimer()->isActive());
    EXPECT_EQ(w->Labelmess()->text(), QStringLiteral("Please wait 1 s..."));
    EXPECT_FALSE(w->TextPassword()->isEnabled());
    EXPECT_FALSE(w->buttonpass()->isEnabled());
    // Neither the button nor Return starts another check while the controls are disabled.
    w->buttonpass()->click(); // ignored while waiting
    QTest::keyClick(w->TextPassword(), Qt::Key_Return);
    EXPECT_FALSE(w->loggedIn());

    // Each call stands for one second of the timer, so a single tick ends the 1 s wait and runs
    // the check.
    w->UnlockWaitTick();
    EXPECT_TRUE(w->loggedIn());
    EXPECT_FALSE(w->unlockTimer()->isActive());
    EXPECT_TRUE(w->TextPassword()->isEnabled());
    EXPECT_EQ(w->unlockDelay().wrongInARow(), 0);

    // The count started again: three more wrong ones cost nothing.
    w->Logout();
    wrong(3);
    EXPECT_FALSE(w->unlockTimer()->isActive());
}

TEST_F(UnlockWindow, EachFurtherWrongAttemptWaitsASecondLonger) {
    openWindow();
    wrong(3);
    for (int expected = 1; expected <= 3; ++expected) {
        attempt(QStringLiteral("still wrong"));
        int ticks = 0;
        // Ticks are counted until the timer stops, capped at 20 so a timer that never stops cannot
        // loop forever; the nth extra miss should take n ticks.
        while (w->unlockTimer()->isActive() && ticks < 20) {
            w->UnlockWaitTick();
            ++ticks;
        }
        EXPECT_EQ(ticks, expected);
        EXPECT_EQ(w->Labelmess()->text(), QStringLiteral("Non valid Password"));
        // Each failed attempt clears the box.
        EXPECT_TRUE(w->TextPassword()->text().isEmpty()); // no password stays in the box
    }
    EXPECT_FALSE(w->loggedIn());
}

} // namespace
