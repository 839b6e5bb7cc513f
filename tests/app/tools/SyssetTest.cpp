/*
 * Exercises the settings dialog sysset through its named child widgets, using a temporary vault, a
 * SessionState, scripted dialogs that record messages and hand out yes or no answers, and an
 * autostart object rooted in a temporary config folder, so no real entry is touched. Each test
 * builds its own form from these, so the form's starting widget values come from state, the vault
 * and the autostart entry at construction. Saving goes through SaveLogoffSettings, SavePassword,
 * the toolbars and the buttons, and the results are checked in ui.messages, in state and in the
 * vault's tabsys row read back by setting.
 */
#include "tests/common/TestApplication.h"

#include "app/tools/XdgAutostart.h"
#include "app/tools/sysset.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/Encodepass.h"
#include "vault/SealedVault.h"
#include "vault/Settings.h"
#include "vault/VaultPath.h"
#include "vault/databasefunc.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace tessel;

namespace {

class SyssetTest : public ::testing::Test {
protected:
    // Makes sure the application object exists before any test body builds a form.
    SyssetTest() { TestApp(); }

    TempVault tv;
    vault::Connection db = tv.open();
    ScriptedDialogs ui;
    SessionState state;
    QTemporaryDir config;
    XdgAutostart autostart{config.path()};

    // Finds a child of type T by object name; a missing one is reported as a failure carrying that
    // name, and the null pointer is still returned.
    template <typename T> static T* child(QWidget& form, const char* name) {
        T* w = form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString setting(const char* column) {
        return vault::GetField(QLatin1String(column), QStringLiteral("tabsys"),
                               QStringLiteral("ID=1"), db);
    }
};

} // namespace

TEST_F(SyssetTest, TheSecondsBoxKeepsTheStoredValueUntilTheSliderMoves) {
    state.timecntall = 90;
    sysset form(state, db, ui, autostart);
    auto* seconds = child<QLineEdit>(form, "Labeltstep");
    auto* slider = child<QSlider>(form, "Slider1");
    // The box shows the stored 90 seconds as they are, while the slider shows the rounded 2
    // minutes; only a slider move rewrites the box, as minutes times 60.
    EXPECT_EQ(seconds->text(), QStringLiteral("90"));
    EXPECT_EQ(slider->value(), 2);
    slider->setValue(3);
    EXPECT_EQ(seconds->text(), QStringLiteral("180"));
    slider->setValue(2);
    EXPECT_EQ(seconds->text(), QStringLiteral("120"));
}

TEST_F(SyssetTest, TheNeverRuleRunsBeforeTheExitBoxGetsItsValue) {
    const struct {
        qint16 never, exitApp;
        bool neverChecked, exitChecked, exitEnabled;
    } cases[] = {
        {0, 0, false, false, true},
        {0, 1, false, true, true},
        {1, 0, true, false, false},
        {1, 1, true, true, false}, // checked, but disabled
    };
    // A fresh form is built for each case: with never on, the exit box keeps its stored check but
    // is disabled, so construction applies the disabling without the clearing that a click on
    // never does.
    for (const auto& c : cases) {
        state.CheckNeverval = c.never;
        state.CheckExitApp = c.exitApp;
        sysset form(state, db, ui, autostart);
        EXPECT_EQ(child<QCheckBox>(form, "CheckNever")->isChecked(), c.neverChecked);
        EXPECT_EQ(child<QCheckBox>(form, "CheckExitApp")->isChecked(), c.exitChecked);
        EXPECT_EQ(child<QCheckBox>(form, "CheckExitApp")->isEnabled(), c.exitEnabled);
    }
}

TEST_F(SyssetTest, CheckingNeverClearsAndDisablesExitAndUncheckingOnlyEnablesIt) {
    state.CheckExitApp = 1;
    sysset form(state, db, ui, autostart);
    auto* never = child<QCheckBox>(form, "CheckNever");
    auto* exitApp = child<QCheckBox>(form, "CheckExitApp");
    ASSERT_TRUE(exitApp->isChecked());
    // A real click toggles never and runs the form's handler: exit is unchecked and disabled, and
    // a second click only enables it again.
    QTest::mouseClick(never, Qt::LeftButton);
    EXPECT_TRUE(never->isChecked());
    EXPECT_FALSE(exitApp->isChecked());
    EXPECT_FALSE(exitApp->isEnabled());
    QTest::mouseClick(never, Qt::LeftButton);
    EXPECT_TRUE(exitApp->isEnabled());
    EXPECT_FALSE(exitApp->isChecked()); // its earlier value does not come back
}

TEST_F(SyssetTest, SavingLogoffSettingsReachesTheSessionAndTheVault) {
    sysset form(state, db, ui, autostart);
    // Slider value 7 means 420 seconds, which the save takes from the seconds box that the slider
    // rewrote.
    child<QSlider>(form, "Slider1")->setValue(7);
    child<QCheckBox>(form, "CheckExitApp")->setChecked(true);
    form.SaveLogoffSettings();
    EXPECT_EQ(ui.messages, QStringList{"Save is done"});
    EXPECT_EQ(state.timecntall, 420);
    EXPECT_EQ(state.CheckNeverval, 0);
    EXPECT_EQ(state.CheckExitApp, 1);
    EXPECT_EQ(setting("FIELD_COUNT"), QStringLiteral("420"));
    EXPECT_EQ(setting("FIELD_EXITAPP"), QStringLiteral("1"));

    // The toolbar's save does the same.
    ui.messages.clear();
    child<QCheckBox>(form, "CheckNever")->setChecked(true);
    // The first toolbar action saves the same way, here storing the never flag checked just
    // before.
    child<QToolBar>(form, "Toolbarlogout")->actions().first()->trigger();
    EXPECT_EQ(ui.messages, QStringList{"Save is done"});
    EXPECT_EQ(state.CheckNeverval, 1);
    EXPECT_EQ(setting("FIELD_CHECKNEVER"), QStringLiteral("1"));
}

TEST_F(SyssetTest, SecondsThatAreNoNumberAreRefusedAndNothingIsSaved) {
    sysset form(state, db, ui, autostart);
    auto* seconds = child<QLineEdit>(form, "Labeltstep");
    // setText bypasses the validator, so the box holds 12x but reports it as unacceptable.
    seconds->setText(QStringLiteral("12x")); // the box accepts digits only
    EXPECT_EQ(seconds->hasAcceptableInput(), false);
    // Empty and zero are refused on save, and the never box checked just before is not stored; 300
    // is the state's starting value.
    for (const char* text : {"", "0"}) {
        seconds->setText(QLatin1String(text));
        child<QCheckBox>(form, "CheckNever")->setChecked(true);
        form.SaveLogoffSettings();
        EXPECT_EQ(ui.messages.last(), QStringLiteral("Invalid Seconds"));
        EXPECT_EQ(state.timecntall, 300);
        EXPECT_EQ(state.CheckNeverval, 0);
        EXPECT_EQ(setting("FIELD_CHECKNEVER"), QStringLiteral("0"));
    }
}

TEST_F(SyssetTest, ThePasswordChangeTellsEachOutcome) {
    sysset form(state, db, ui, autostart);
    auto* oldBox = child<QLineEdit>(form, "Textoldpwd");
    auto* newBox = child<QLineEdit>(form, "Textnewpwd");
    auto* newBox2 = child<QLineEdit>(form, "Textnewpwd2");
    const struct {
        const char *oldPw, *newPw, *newPw2;
        QStringList messages;
    } cases[] = {
        {"468", "", "x", {}},
        {"", "x", "x", {}},
        {"bad", "x", "x", {"Invalid Old Password"}},
        {"468", "x", "X", {"Invalid New Password"}},
        {"468", "fresh", "fresh", {"Save is done"}},
    };
    // Incomplete boxes give no message at all, each other outcome shows exactly one, and
    // SavePassword never clears the boxes; only the last case stores a new FIELD_1.
    for (const auto& c : cases) {
        ui.messages.clear();
        oldBox->setText(QLatin1String(c.oldPw));
        newBox->setText(QLatin1String(c.newPw));
        newBox2->setText(QLatin1String(c.newPw2));
        form.SavePassword();
        EXPECT_EQ(ui.messages, c.messages) << c.oldPw << "/" << c.newPw << "/" << c.newPw2;
        EXPECT_EQ(newBox2->text(), QLatin1String(c.newPw2)); // the boxes keep their contents
    }
    EXPECT_EQ(setting("FIELD_1"), vault::EncodePassword(QStringLiteral("fresh")));
}

TEST_F(SyssetTest, EnterMovesThroughThePasswordBoxesAndThenSaves) {
    sysset form(state, db, ui, autostart);
    form.show();
    // Focus moves and Return handling need the form to be the active window, so the test waits for
    // that before typing.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* oldBox = child<QLineEdit>(form, "Textoldpwd");
    auto* newBox = child<QLineEdit>(form, "Textnewpwd");
    auto* newBox2 = child<QLineEdit>(form, "Textnewpwd2");
    oldBox->setFocus();
    QTest::keyClicks(oldBox, QStringLiteral("468"));
    // Return in the old box and in the first new box only moves focus on without saving; Return in
    // the confirmation box saves, and the form stays open afterwards.
    QTest::keyClick(oldBox, Qt::Key_Return);
    EXPECT_TRUE(newBox->hasFocus());
    QTest::keyClicks(newBox, QStringLiteral("abc"));
    QTest::keyClick(newBox, Qt::Key_Return);
    EXPECT_TRUE(newBox2->hasFocus());
    EXPECT_TRUE(ui.messages.isEmpty());
    QTest::keyClicks(newBox2, QStringLiteral("abc"));
    QTest::keyClick(newBox2, Qt::Key_Return);
    EXPECT_EQ(ui.messages, QStringList{"Save is done"});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(setting("FIELD_1"), vault::EncodePassword(QStringLiteral("abc")));
}

TEST_F(SyssetTest, TheTabsSwitchBetweenTheTwoPages) {
    sysset form(state, db, ui, autostart);
    form.show();
    auto* tabs = child<QTabBar>(form, "TabStrip1");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Password"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Logout"));
    EXPECT_TRUE(child<QWidget>(form, "Frameset1")->isVisible());
    EXPECT_FALSE(child<QWidget>(form, "Frameset2")->isVisible());
    // Switching tabs hides one page and shows the other; both pages share the same geometry,
    // stacked in one place.
    tabs->setCurrentIndex(1);
    EXPECT_FALSE(child<QWidget>(form, "Frameset1")->isVisible());
    EXPECT_TRUE(child<QWidget>(form, "Frameset2")->isVisible());
    EXPECT_EQ(child<QWidget>(form, "Frameset2")->geometry(),
              child<QWidget>(form, "Frameset1")->geometry());
}

TEST_F(SyssetTest, TheAutoStartBoxWritesAndRemovesTheEntryAtOnce) {
    sysset form(state, db, ui, autostart);
    auto* box = child<QCheckBox>(form, "CheckAuto");
    EXPECT_FALSE(box->isChecked());
    // One click writes the entry at once, with no save step; a second click removes it, and
    // neither click shows a message.
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(autostart.entryPath()));
    QFile entry(autostart.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The vault in use is not the one a plain start opens: the entry names it.
    EXPECT_TRUE(QString::fromUtf8(entry.readAll())
                    .contains(QStringLiteral("Exec=") +
                              XdgAutostart::ExecValue(TesselProgramPath(),
                                                      {QStringLiteral("--vault"), tv.path()}) +
                              QLatin1Char('\n')));
    EXPECT_TRUE(TesselProgramPath().endsWith(QStringLiteral("/tessel")));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(autostart.entryPath()));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(SyssetTest, AnExistingEntryChecksTheBoxAndIsRewrittenWithThisProgram) {
    // An entry written for another program path before the form exists checks the box at
    // construction, and building the form rewrites it with this program's path.
    ASSERT_TRUE(autostart.turnOn(QStringLiteral("/old/place/tessel"), {}));
    sysset form(state, db, ui, autostart);
    EXPECT_TRUE(child<QCheckBox>(form, "CheckAuto")->isChecked());
    QFile entry(autostart.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("/old/place")));
    EXPECT_TRUE(text.contains(XdgAutostart::ExecValue(TesselProgramPath())));
}

TEST_F(SyssetTest, AnEntryThatCannotBeWrittenLeavesTheBoxClearAndSaysSo) {
    // A plain file named autostart sits where the entry's folder must go, so writing the entry
    // fails; the box falls back to clear and one message is shown.
    QFile blocker(config.filePath(QStringLiteral("autostart"))); // a file where the folder belongs
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    sysset form(state, db, ui, autostart);
    auto* box = child<QCheckBox>(form, "CheckAuto");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(SyssetTest, TheFormIsLocalisedAndStaysOnTop) {
    sysset form(state, db, ui, autostart);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("System Setting"));
    EXPECT_EQ(child<QCheckBox>(form, "CheckNever")->text(), QStringLiteral("Never"));
    EXPECT_EQ(child<QCheckBox>(form, "CheckAuto")->text(), QStringLiteral("Auto Start Orvik."));
    EXPECT_EQ(child<QAbstractButton>(form, "chameleonButton4")->text(), QStringLiteral("Save"));
    EXPECT_EQ(child<QAbstractButton>(form, "chameleonButton1")->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(child<QToolBar>(form, "Toolbarexit")->actions().first()->toolTip(),
              QStringLiteral("Cancel"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(SyssetTest, TheVaultIsSealedAndOpenedAgainAfterItsPasswordAndAQuestion) {
    // Saves an item with a password in a newly added group, so there is something to read back
    // after sealing.
    ASSERT_TRUE(vault::SaveItem(
        QStringLiteral("add"), {QStringLiteral("Bank"), {}, {}, QStringLiteral("s3cret"), {}}, {},
        QString::number(vault::AddGroup(QStringLiteral("g"), QStringLiteral("0"), db, ui)), db,
        ui));
    sysset form(state, db, ui, autostart);
    std::vector<vault::FieldKeys> handed;
    // Receives the field keys after each change of form; it must not run for refused attempts and
    // must run once per completed change.
    form.setFormChangeHandler([&](const vault::FieldKeys& k) { handed.push_back(k); });
    auto* convert = child<QAbstractButton>(form, "CommandConvert");
    auto* old = child<QLineEdit>(form, "Textoldpwd");
    EXPECT_EQ(convert->text(), QStringLiteral("Seal the vault"));

    struct Attempt {
        const char* name;
        QString password;
        bool answer;
        QString message;
    };
    const std::vector<Attempt> refused = {
        {"no password", QString(), true,
         QStringLiteral("Type the master password in the first box.")},
        {"wrong password", QStringLiteral("467"), true, QStringLiteral("Invalid Old Password")},
        {"cancelled", QStringLiteral("468"), false,
         QStringLiteral("Seal the vault: its items will then open only with the master password.")},
    };
    // Each refusal leaves the vault open: no password in the first box, a wrong one, or a no to
    // the question; ui.answers supplies the reply to the next question.
    for (const Attempt& a : refused) {
        SCOPED_TRACE(a.name);
        ui.messages.clear();
        ui.answers = {a.answer};
        old->setText(a.password);
        QTest::mouseClick(convert, Qt::LeftButton);
        ASSERT_FALSE(ui.messages.isEmpty());
        EXPECT_EQ(ui.messages.last(), a.message);
        EXPECT_EQ(vault::FormOf(db), vault::VaultForm::Open);
    }
    EXPECT_TRUE(handed.empty());

    ui.messages.clear();
    ui.answers = {true};
    old->setText(QStringLiteral("468"));
    // With the right password and a yes, the vault is sealed, the handler gets sealed keys that
    // still read the stored password, the button offers the way back and the password box is
    // emptied.
    QTest::mouseClick(convert, Qt::LeftButton);
    EXPECT_EQ(vault::FormOf(db), vault::VaultForm::Sealed);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_TRUE(handed[0].sealed());
    EXPECT_EQ(vault::Items(db, handed[0]).read(1)->fields.password, QStringLiteral("s3cret"));
    EXPECT_EQ(convert->text(), QStringLiteral("Return to the open form"));
    EXPECT_TRUE(old->text().isEmpty());

    ui.answers = {true};
    old->setText(QStringLiteral("468"));
    // Returning needs the password and a yes again; afterwards the open item set reads the
    // password directly and FIELD_1 still holds the encoding of the same master password.
    QTest::mouseClick(convert, Qt::LeftButton);
    EXPECT_EQ(vault::FormOf(db), vault::VaultForm::Open);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_FALSE(handed[1].sealed());
    EXPECT_EQ(vault::Items::Open(db).read(1)->fields.password, QStringLiteral("s3cret"));
    EXPECT_EQ(setting("FIELD_1"), vault::EncodePassword(QStringLiteral("468")));
}

TEST_F(SyssetTest, ClipboardTimeAndScreenLockAreSavedWithTheLogoffSettings) {
    sysset form(state, db, ui, autostart);
    auto* clip = child<QLineEdit>(form, "Textclipclear");
    auto* screen = child<QCheckBox>(form, "CheckLockScreen");
    // The form starts with 10 seconds for the clipboard and the screen lock checked; 0 seconds is
    // accepted and saved to both state and the vault's safety settings.
    EXPECT_EQ(clip->text(), QStringLiteral("10"));
    EXPECT_TRUE(screen->isChecked());

    clip->setText(QStringLiteral("0"));
    screen->setChecked(false);
    form.SaveLogoffSettings();
    EXPECT_EQ(ui.messages, QStringList{"Save is done"});
    EXPECT_EQ(state.ClipboardSeconds, 0);
    EXPECT_FALSE(state.LockWithScreen);
    const vault::SafetySettings stored = vault::ReadSafetySettings(db);
    EXPECT_EQ(stored.clipboardSeconds, 0);
    EXPECT_FALSE(stored.logOffWithScreen);

    // A time that is no number, or beyond an hour, saves nothing at all.
    for (const char* text : {"", "3601"}) {
        // An empty time or 3601 seconds refuses the whole save: neither the slider's new 9 minutes
        // nor the re-checked screen lock reaches state or the vault, and the logoff time stays
        // 300.
        ui.messages.clear();
        clip->setText(QLatin1String(text));
        screen->setChecked(true);
        child<QSlider>(form, "Slider1")->setValue(9);
        form.SaveLogoffSettings();
        EXPECT_EQ(ui.messages, QStringList{"Invalid Seconds"}) << text;
        EXPECT_EQ(state.timecntall, 300) << text;
        EXPECT_FALSE(state.LockWithScreen) << text;
        EXPECT_FALSE(vault::ReadSafetySettings(db).logOffWithScreen) << text;
    }
}

// A start with the session opens the vault in use: named when it is not the plain start's one.
TEST(AutostartArgumentsTest, NameTheVaultOnlyWhenAPlainStartWouldMissIt) {
    // The plain start's vault path, derived from the program's own folder, and an empty path both
    // need no arguments; any other path is passed as --vault followed by the path.
    const QString plain = vault::DefaultVaultPath(QCoreApplication::applicationDirPath());
    EXPECT_EQ(AutostartArguments(plain), QStringList());
    EXPECT_EQ(AutostartArguments(QString()), QStringList());
    EXPECT_EQ(AutostartArguments(QStringLiteral("/srv/safe/v.ovk")),
              (QStringList{QStringLiteral("--vault"), QStringLiteral("/srv/safe/v.ovk")}));
}
