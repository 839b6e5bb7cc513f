/*
 * Tests the logic behind the settings form without widgets: logoff seconds turned into slider
 * minutes and back, parsing of the seconds text, saving logoff choices into both the live
 * SessionState and the vault, changing the master password, and writing or removing the XDG
 * autostart entry. The vault tests read the settings row back through setting, so each check
 * compares against what was actually stored. The autostart tests root the class in a temporary
 * config folder and read the entry file directly.
 */
#include "app/tools/LogoffSettings.h"
#include "app/tools/PasswordChange.h"
#include "app/tools/XdgAutostart.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/Encodepass.h"
#include "vault/databasefunc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessel;

namespace {

class Settings : public ::testing::Test {
protected:
    TempVault tv;
    vault::Connection db = tv.open();
    ScriptedDialogs ui;

    // Reads one column of the tabsys row with ID=1 as a string.
    QString setting(const char* column) {
        return vault::GetField(QLatin1String(column), QStringLiteral("tabsys"),
                               QStringLiteral("ID=1"), db);
    }
};

} // namespace

TEST(LogoffRules, TheSliderShowsTheNearestWholeMinuteWithinItsRange) {
    const struct {
        qint32 seconds;
        int minutes;
    } cases[] = {{90, 2},
                 {89, 1},
                 {120, 2},
                 {300, 5},
                 {149, 2},
                 {150, 3},
                 {0, kSliderMinMinutes},
                 {-5, kSliderMinMinutes},
                 {29, kSliderMinMinutes},
                 {1000000, kSliderMaxMinutes}};
    // Rounds to the nearest minute with halves going up: 89 s is 1.48 minutes, so 1, while 90 s is
    // 1.5, so 2; 149 gives 2 and 150 gives 3. Anything below the slider's minimum, including 0,
    // negatives and 29 s, is raised to that minimum, and very large values are lowered to the
    // maximum.
    for (const auto& c : cases)
        EXPECT_EQ(SliderMinutes(c.seconds), c.minutes) << c.seconds;
    // SecondsText turns minutes back into seconds as plain digits: 2 minutes is "120".
    EXPECT_EQ(SecondsText(2), QStringLiteral("120"));
    EXPECT_EQ(SecondsText(kSliderMaxMinutes), QString::number(kSliderMaxMinutes * 60));
}

TEST(LogoffRules, OnlyAWholePositiveNumberOfSecondsIsAValue) {
    const struct {
        const char* text;
        std::optional<qint32> seconds;
    } cases[] = {{"90", 90},
                 {" 45 ", 45},
                 {"007", 7},
                 {"", std::nullopt},
                 {"   ", std::nullopt},
                 {"abc", std::nullopt},
                 {"12a", std::nullopt},
                 {"1.5", std::nullopt},
                 {"-30", std::nullopt},
                 {"+30", std::nullopt},
                 {"0", std::nullopt},
                 {"99999999999", std::nullopt},
                 {"1e3", std::nullopt}};
    // Only decimal digits, with surrounding spaces and leading zeros allowed, give a value; signs,
    // fractions, exponents, zero and numbers beyond the qint32 range give nullopt.
    for (const auto& c : cases)
        EXPECT_EQ(ParseSeconds(QString::fromLatin1(c.text)), c.seconds) << c.text;
}

TEST_F(Settings, SavingLogoffSettingsChangesTheLiveValuesAndTheVault) {
    SessionState state;
    // Takes the seconds as text plus the never and exit flags; on success the session fields and
    // the three tabsys columns all hold the new values and no message is shown.
    ASSERT_TRUE(SaveLogoff(state, QStringLiteral("90"), 1, 0, db, ui));
    EXPECT_EQ(state.timecntall, 90);
    EXPECT_EQ(state.CheckNeverval, 1);
    EXPECT_EQ(state.CheckExitApp, 0);
    EXPECT_EQ(setting("FIELD_COUNT"), QStringLiteral("90"));
    EXPECT_EQ(setting("FIELD_CHECKNEVER"), QStringLiteral("1"));
    EXPECT_EQ(setting("FIELD_EXITAPP"), QStringLiteral("0"));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(Settings, SecondsThatAreNoNumberAreNeverSaved) {
    SessionState state;
    state.timecntall = 300;
    // Each refused text leaves the live and stored values as they were, including the never flag
    // passed as 1, so a bad seconds value blocks the flags too.
    for (const char* text : {"", "soon", "-1", "0"}) {
        EXPECT_FALSE(SaveLogoff(state, QLatin1String(text), 1, 1, db, ui)) << text;
        EXPECT_EQ(state.timecntall, 300);
        EXPECT_EQ(state.CheckNeverval, 0);
        EXPECT_EQ(setting("FIELD_COUNT"), QStringLiteral("300"));
        EXPECT_EQ(setting("FIELD_CHECKNEVER"), QStringLiteral("0"));
    }
}

TEST_F(Settings, AVaultThatRefusesTheSaveIsReported) {
    SessionState state;
    // With the connection closed the write fails, SaveLogoff returns false and exactly one message
    // is shown.
    db.close();
    EXPECT_FALSE(SaveLogoff(state, QStringLiteral("60"), 0, 1, db, ui));
    EXPECT_EQ(ui.messages.size(), 1); // the vault's own description
}

TEST_F(Settings, ThePasswordChangeChecksInOrderAndStoresTheNewEncoding) {
    const QString initial = setting("FIELD_1");
    const struct {
        const char *oldPw, *newPw, *newPw2;
        PasswordChangeResult result;
        const char* message;
    } cases[] = {
        {"", "a", "a", PasswordChangeResult::Incomplete, ""},
        {"468", "", "a", PasswordChangeResult::Incomplete, ""},
        {"468", "a", "", PasswordChangeResult::Incomplete, ""},
        {"wrong", "a", "b", PasswordChangeResult::InvalidOld, "Invalid Old Password"},
        {"468", "New", "new", PasswordChangeResult::InvalidNew, "Invalid New Password"},
    };
    // The checks run in order: any empty box gives Incomplete with no message, then the old
    // password is checked, then the two new ones must match exactly, case included; a wrong old
    // password wins even when the new ones differ as well. None of these changes FIELD_1.
    for (const auto& c : cases) {
        EXPECT_EQ(ChangeMasterPassword(QString::fromUtf8(c.oldPw), QString::fromUtf8(c.newPw),
                                       QString::fromUtf8(c.newPw2), db),
                  c.result)
            << c.oldPw << "/" << c.newPw << "/" << c.newPw2;
        EXPECT_EQ(PasswordChangeMessage(c.result), QString::fromUtf8(c.message));
        EXPECT_EQ(setting("FIELD_1"), initial);
    }
    // A matching pair with a space and non-Latin characters is stored as EncodePassword of the new
    // text, and after that the previous password is refused as the old one.
    EXPECT_EQ(ChangeMasterPassword(QStringLiteral("468"), QStringLiteral("Neu 密码"),
                                   QStringLiteral("Neu 密码"), db),
              PasswordChangeResult::Saved);
    EXPECT_EQ(setting("FIELD_1"), vault::EncodePassword(QStringLiteral("Neu 密码")));
    EXPECT_EQ(
        ChangeMasterPassword(QStringLiteral("468"), QStringLiteral("x"), QStringLiteral("x"), db),
        PasswordChangeResult::InvalidOld);
}

TEST_F(Settings, APasswordThatCannotBeStoredIsSaveFailed) {
    // A trigger that aborts every update of tabsys makes the store fail while the connection stays
    // open, so a refused write is tested apart from a closed vault.
    db.exec(QStringLiteral("create trigger no_change before update on tabsys begin "
                           "select raise(abort, 'read only'); end"));
    const QString initial = setting("FIELD_1");
    EXPECT_EQ(
        ChangeMasterPassword(QStringLiteral("468"), QStringLiteral("b"), QStringLiteral("b"), db),
        PasswordChangeResult::SaveFailed);
    EXPECT_EQ(PasswordChangeMessage(PasswordChangeResult::SaveFailed),
              QStringLiteral("Save Failed"));
    EXPECT_EQ(setting("FIELD_1"), initial);
    // A closed connection gives SaveFailed as well.
    db.close();
    EXPECT_EQ(
        ChangeMasterPassword(QStringLiteral("468"), QStringLiteral("b"), QStringLiteral("b"), db),
        PasswordChangeResult::SaveFailed);
}

TEST(XdgAutostartTest, TheEntryExistsExactlyWhileAutoStartIsOn) {
    QTemporaryDir config;
    XdgAutostart autostart(config.path());
    EXPECT_EQ(autostart.entryPath(), config.path() + QStringLiteral("/autostart/tessel.desktop"));
    EXPECT_FALSE(autostart.isOn());
    EXPECT_TRUE(autostart.turnOff()); // nothing to remove is no failure

    // Every part of Exec is quoted, so spaces in the program path or in its arguments survive.
    ASSERT_TRUE(autostart.turnOn(QStringLiteral("/opt/my tools/tessel"),
                                 {QStringLiteral("--vault"), QStringLiteral("/home/a b/v.ovk")}));
    EXPECT_TRUE(autostart.isOn());
    QFile entry(autostart.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("\nExec=\"/opt/my tools/tessel\" \"--vault\" \"/home/a b/v.ovk\"\n")));
    entry.close();

    // A second turnOn replaces the file's content; a single Exec= line shows it was rewritten and
    // not added to.
    ASSERT_TRUE(autostart.turnOn(QStringLiteral("/elsewhere/tessel"), {})); // rewritten, not added
    entry.open(QIODevice::ReadOnly);
    EXPECT_EQ(QString::fromUtf8(entry.readAll()).count(QStringLiteral("Exec=")), 1);
    entry.close();

    ASSERT_TRUE(autostart.turnOff());
    EXPECT_FALSE(QFile::exists(autostart.entryPath()));
    EXPECT_FALSE(autostart.isOn());
}

TEST(XdgAutostartTest, AnEntryWithoutACommandIsOff) {
    QTemporaryDir config;
    XdgAutostart autostart(config.path());
    QDir().mkpath(config.path() + QStringLiteral("/autostart"));
    QFile entry(autostart.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // An Exec key holding only spaces counts as no command, so isOn does more than test that the
    // file exists.
    entry.write("[Desktop Entry]\nExec=   \n");
    entry.close();
    EXPECT_FALSE(autostart.isOn());
}

TEST(XdgAutostartTest, ExecQuotesAndEscapesAsDesktopFilesRequire) {
    // In the actual strings, $ and a quote mark each get two backslashes before them, one
    // backslash becomes four and % becomes %%; every doubled backslash in these C++ literals is a
    // single one in the value.
    EXPECT_EQ(XdgAutostart::ExecValue(QStringLiteral("/usr/lib/tessel/tessel")),
              QStringLiteral("\"/usr/lib/tessel/tessel\""));
    EXPECT_EQ(XdgAutostart::ExecValue(QStringLiteral("/a$b/100%/q\"t/tessel")),
              QStringLiteral("\"/a\\\\$b/100%%/q\\\\\"t/tessel\""));
    EXPECT_EQ(XdgAutostart::ExecValue(QStringLiteral("/back\\slash")),
              QStringLiteral("\"/back\\\\\\\\slash\""));
}

TEST(XdgAutostartTest, TheConfigFolderFollowsXdgConfigHome) {
    // The variable is saved first and restored at the end for the tests after this one; an
    // absolute XDG_CONFIG_HOME is used, while a relative one is ignored like an unset one and the
    // home folder's .config is used instead.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg-home");
    EXPECT_EQ(XdgAutostart().entryPath(), QStringLiteral("/tmp/cfg-home/autostart/tessel.desktop"));
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(XdgAutostart::DefaultConfigHome(), QDir::homePath() + QStringLiteral("/.config"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(XdgAutostart::DefaultConfigHome(), QDir::homePath() + QStringLiteral("/.config"));
    if (!saved.isNull())
        qputenv("XDG_CONFIG_HOME", saved);
}
