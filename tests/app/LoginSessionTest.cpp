/*
 * Drives the main window through login, log-off and the idle count. Passwords are typed and
 * submitted by button or Return; 468 unlocks the vaults these tests build and 467 is refused. The
 * per-second count is advanced with the fixture's tick until the automatic log-off, and activity
 * anywhere in the window resets it. The picture fade runs on past a login or log-off, and the
 * window starts in the stored language. Tests put groups, items and settings into the vault before
 * opening the window or logging in, then read widgets and the window's state. A second fixture
 * runs the window on a sealed vault, whose unlock ends with loginFinished.
 */
#include "tests/app/AppFixture.h"

#include "app/GroupTreeView.h"
#include "app/ItemEditor.h"
#include "app/tools/BackupFormat.h"
#include "lang/LanguageBase.h"

#include "vault/Items.h"
#include "vault/SealedVault.h"
#include "vault/VaultFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

enum class Trigger { Button, Enter };

// Clears the box first so only this password is submitted. The two triggers must lead to the same
// outcome, which the tests check by looping over both.
void submit(tessel::main& w, const QString& password, Trigger how) {
    w.TextPassword()->clear();
    QTest::keyClicks(w.TextPassword(), password);
    if (how == Trigger::Button)
        QTest::mouseClick(w.buttonpass(), Qt::LeftButton);
    else
        QTest::keyClick(w.TextPassword(), Qt::Key_Return);
}

// No setup of its own: each test fills the vault and then calls openWindow or login.
class Session : public WindowTest {};

} // namespace

TEST_F(Session, OpensLoggedOut) {
    openWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvik 1.0.1"));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(w->loggedIn());
    EXPECT_TRUE(w->Picturelogin()->isVisible());
    EXPECT_FALSE(w->Label3()->isVisible());
    EXPECT_FALSE(w->Timer1()->isActive());
    // The count steps once a second while logged in.
    EXPECT_EQ(w->Timer1()->interval(), 1000);
    EXPECT_FALSE(w->logoutButton()->isEnabled());
    EXPECT_FALSE(w->menuButton()->isEnabled());
    EXPECT_EQ(w->TextPassword()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->buttonpass()->property("tag").toString(), QStringLiteral("167"));
    EXPECT_EQ(w->buttonpass()->text(), QStringLiteral("Enter"));
    EXPECT_EQ(w->logoutButton()->text(), QStringLiteral("Logout"));
    EXPECT_EQ(w->menuButton()->text(), QStringLiteral("Menu"));
    EXPECT_EQ(w->TreeView1()->nodeCount(), 0);
}

TEST_F(Session, WrongPasswordIsToldAndEmptiedAndRightOneUnlocks) {
    vf.group(1, 0, QStringLiteral("Bank"));
    openWindow();
    for (Trigger how : {Trigger::Button, Trigger::Enter}) {
        submit(*w, QStringLiteral("467"), how);
        EXPECT_FALSE(w->loggedIn());
        EXPECT_EQ(w->Labelmess()->text(), QStringLiteral("Non valid Password"));
        EXPECT_TRUE(w->TextPassword()->text().isEmpty()); // no password stays in the box
        EXPECT_TRUE(w->Picturelogin()->isVisible());
        EXPECT_FALSE(w->Timer1()->isActive());
        EXPECT_EQ(w->TreeView1()->nodeCount(), 0);
    }
    // Each pass logs in and then out with the button, so the second pass starts from the log-in
    // screen again.
    for (Trigger how : {Trigger::Button, Trigger::Enter}) {
        submit(*w, QStringLiteral("468"), how);
        EXPECT_TRUE(w->loggedIn());
        EXPECT_TRUE(w->Labelmess()->text().isEmpty());
        EXPECT_TRUE(w->TextPassword()->text().isEmpty());
        EXPECT_FALSE(w->Picturelogin()->isVisible());
        EXPECT_TRUE(w->Label3()->isVisible());
        EXPECT_TRUE(w->Timer1()->isActive());
        EXPECT_TRUE(w->logoutButton()->isEnabled());
        EXPECT_TRUE(w->menuButton()->isEnabled());
        EXPECT_EQ(w->TreeView1()->nodeCount(), 1);
        EXPECT_TRUE(w->VaultDb().isOpen());

        QTest::mouseClick(w->logoutButton(), Qt::LeftButton);
        EXPECT_FALSE(w->loggedIn());
        EXPECT_TRUE(w->Picturelogin()->isVisible());
        EXPECT_FALSE(w->Label3()->isVisible());
        EXPECT_FALSE(w->Timer1()->isActive());
        EXPECT_FALSE(w->logoutButton()->isEnabled());
        EXPECT_EQ(w->TreeView1()->nodeCount(), 0);
        EXPECT_FALSE(w->VaultDb().isOpen());
    }
    EXPECT_EQ(exits, 0); // the log-out button never ends the program
}

// A restore keeps the vault it replaced until the restored one has served a login.
TEST_F(Session, TheVaultARestoreReplacedGoesAtTheNextSuccessfulLogin) {
    // Only the kept file's existence is checked, so what is written into it does not matter.
    const QString kept = tessel::KeptVaultPath(vf.tv.path());
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the replaced vault");
    }
    openWindow();
    submit(*w, QStringLiteral("467"), Trigger::Button);
    EXPECT_FALSE(w->loggedIn());
    EXPECT_TRUE(QFile::exists(kept)) << "gone after a refused login";
    submit(*w, QStringLiteral("468"), Trigger::Button);
    EXPECT_TRUE(w->loggedIn());
    EXPECT_FALSE(QFile::exists(kept));
}

TEST_F(Session, MissingSettingsRowAcceptsNoPassword) {
    // Without the settings row no password matches, not even the one that unlocks otherwise.
    vf.db.exec(QStringLiteral("delete from tabsys"));
    openWindow();
    submit(*w, QStringLiteral("468"), Trigger::Enter);
    EXPECT_FALSE(w->loggedIn());
    EXPECT_EQ(w->Labelmess()->text(), QStringLiteral("Non valid Password"));
}

TEST_F(Session, CountsDownAndLogsOffAfterTheLastSecond) {
    vf.setting(QStringLiteral("FIELD_COUNT"), QStringLiteral("300"));
    login();
    ASSERT_TRUE(w->loggedIn());
    EXPECT_EQ(w->state().timecntall, 300);
    // The count is set to 0 so the ticks start from a known point. With 300 allowed seconds, one
    // tick shows " 299" and 300 ticks show " 0" while the session still holds; only the tick after
    // that logs off.
    w->state().timecnt = 0;
    tick(1);
    EXPECT_EQ(w->Label3()->text(), QStringLiteral(" 299"));
    tick(299);
    EXPECT_EQ(w->Label3()->text(), QStringLiteral(" 0"));
    EXPECT_TRUE(w->loggedIn());
    tick(1); // the 301st
    EXPECT_FALSE(w->loggedIn());
    EXPECT_EQ(w->state().timecnt, 0);
    EXPECT_FALSE(w->Label3()->isVisible());
    EXPECT_FALSE(w->Timer1()->isActive());
    EXPECT_TRUE(w->Picturelogin()->isVisible());
    EXPECT_EQ(w->TreeView1()->nodeCount(), 0);
    EXPECT_EQ(exits, 0);
}

TEST_F(Session, NeverLogOffKeepsCountAndLabelStill) {
    vf.setting(QStringLiteral("FIELD_COUNT"), QStringLiteral("5"));
    // With the never option set, the count stays at 0 and the label is not redrawn, however far
    // the ticks pass the 5 allowed.
    vf.setting(QStringLiteral("FIELD_CHECKNEVER"), QStringLiteral("1"));
    login();
    const QString before = w->Label3()->text();
    w->state().timecnt = 0;
    tick(50);
    EXPECT_TRUE(w->loggedIn());
    EXPECT_EQ(w->state().timecnt, 0);
    EXPECT_EQ(w->Label3()->text(), before);
}

TEST_F(Session, ExitOptionEndsTheProgramAtTheAutomaticLogOff) {
    vf.setting(QStringLiteral("FIELD_COUNT"), QStringLiteral("3"));
    vf.setting(QStringLiteral("FIELD_EXITAPP"), QStringLiteral("1"));
    login();
    w->state().timecnt = 0;
    // Three ticks use up the 3 seconds. The fourth logs off and, with the exit option set, ends
    // the program once.
    tick(3);
    EXPECT_EQ(exits, 0);
    tick(1);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(w->loggedIn());
}

TEST_F(Session, SettingsChangedByADialogTakeEffectAtTheNextTick) {
    login();
    w->state().timecnt = 0;
    // The state is changed directly, as a dialog would change it. With 2 allowed seconds the label
    // reaches " 0" after two ticks; setting CheckNeverval then keeps the session through five more
    // ticks that would otherwise end it.
    w->state().timecntall = 2;
    tick(2);
    EXPECT_EQ(w->Label3()->text(), QStringLiteral(" 0"));
    w->state().CheckNeverval = 1;
    tick(5);
    EXPECT_TRUE(w->loggedIn());
}

// Keys, clicks and movement anywhere in the window start the count again.
TEST_F(Session, EveryKindOfActivityStartsTheCountAgain) {
    vf.group(1, 0, QStringLiteral("Bank"));
    vf.item(1, QStringLiteral("mail"), QStringLiteral("pw"));
    login();
    // The targets cover the window itself, the tree's viewport, two editor boxes and the count
    // label, so activity counts wherever it lands.
    QWidget* targets[] = {w.get(), w->TreeView1()->viewport(), w->Picture2()->box(0),
                          w->Picture2()->box(3), w->Label3()};
    using Send = std::function<void(QWidget*)>;
    const std::pair<const char*, Send> kinds[] = {
        {"key press", [](QWidget* t) { QTest::keyClick(t, Qt::Key_A); }},
        {"mouse press",
         [](QWidget* t) {
             QTest::mousePress(t, Qt::LeftButton, {}, QPoint(2, 2));
             QTest::mouseRelease(t, Qt::LeftButton, {}, QPoint(2, 2));
         }},
        {"mouse move",
         [](QWidget* t) {
             // The move is built and sent by hand with no button held, and its global position is
             // mapped from the widget's.
             QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), t->mapToGlobal(QPointF(3, 3)),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(t, &move);
         }},
    };
    for (const auto& [what, send] : kinds) {
        for (QWidget* target : targets) {
            // Seven ticks come first, so a reset to 0 can be told apart from a count that never
            // moved.
            w->state().timecnt = 0;
            tick(7);
            ASSERT_EQ(w->state().timecnt, 7);
            send(target);
            EXPECT_EQ(w->state().timecnt, 0)
                << what << " on " << target->objectName().toStdString();
            ASSERT_TRUE(w->loggedIn());
        }
    }
}

// A movement over a part of the window that does not track the mouse reaches only the
// top-level window; it counts all the same.
TEST_F(Session, MovementSeenOnlyByTheWindowCounts) {
    login();
    ASSERT_NE(w->windowHandle(), nullptr);
    w->state().timecnt = 0;
    tick(5);
    QMouseEvent move(QEvent::MouseMove, QPointF(250, 360), QPointF(250, 360), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Sent to the QWindow rather than to any widget, which is where a move over an untracked part
    // arrives.
    QCoreApplication::sendEvent(w->windowHandle(), &move);
    EXPECT_EQ(w->state().timecnt, 0);
}

TEST_F(Session, LogOffDuringAnEditDropsTheEdit) {
    vf.group(1, 0, QStringLiteral("Bank"), true);
    const qint64 id = vf.item(1, QStringLiteral("mail"), QStringLiteral("secret"));
    // With 10 allowed seconds, the eleventh tick logs off in the middle of the edit.
    vf.setting(QStringLiteral("FIELD_COUNT"), QStringLiteral("10"));
    login();
    w->OpenItem(node(QStringLiteral("mail")));
    ASSERT_TRUE(w->Picture2()->isVisible());
    w->Picture2()->setBoxText(3, QStringLiteral("changed"));
    w->state().timecnt = 0;
    tick(11);
    EXPECT_FALSE(w->loggedIn());
    EXPECT_FALSE(w->Picture2()->isVisible());
    EXPECT_TRUE(w->Picture2()->boxText(3).isEmpty()); // nothing of the vault stays behind
    // The changed password in box 3 was never saved.
    EXPECT_EQ(vf.readItem(id).password, QStringLiteral("secret"));
    login();
    EXPECT_TRUE(w->TreeView1()->isVisible());
    // A new login shows the tree, not the editor that was open before.
    EXPECT_FALSE(w->Picture2()->isVisible());
}

TEST_F(Session, ReloadKeepsTheCountAndReReadsTheSettings) {
    login();
    // The count is set to 4 and FIELD_COUNT is changed behind the window. LoadSession must keep
    // the 4, re-read 42 as the allowed seconds and leave beginstate false.
    w->state().timecnt = 4;
    vf.setting(QStringLiteral("FIELD_COUNT"), QStringLiteral("42"));
    ASSERT_TRUE(w->LoadSession());
    EXPECT_EQ(w->state().timecnt, 4);
    EXPECT_EQ(w->state().timecntall, 42);
    EXPECT_FALSE(w->state().beginstate);
}

TEST_F(Session, StartsInTheStoredLanguage) {
    vf.setting(QStringLiteral("LANGUAGE"), QStringLiteral(" 300"));
    // 467 is refused, so the message label shows the refusal in German and the window stays on the
    // log-in screen.
    login(QStringLiteral("467"));
    EXPECT_EQ(w->buttonpass()->text(), QStringLiteral("Anmelden"));
    EXPECT_EQ(w->Labelmess()->text(), QStringLiteral("Ungültiges Kennwort"));
    EXPECT_EQ(w->groupMenu()[lang::GroupEntry::New]->text(), QStringLiteral("Neue Gruppe"));
    // LanguageBase is global, so the window is destroyed and the offset set back to 0, letting
    // later tests start in the usual language.
    w.reset();
    lang::LanguageBase = 0;
}

TEST_F(Session, ClosingTheWindowAnnouncesTheUnload) {
    openWindow();
    int unloads = 0;
    QObject::connect(w.get(), &tessel::main::unloading, [&] { ++unloads; });
    w->close();
    EXPECT_EQ(unloads, 1);
}

// The picture fades on a timer: the login returns with the tree in place and the first level
// shown, and the window takes input while the fade goes on.
TEST_F(Session, LoginReturnsWithTheTreeReadyWhileThePictureFadesIn) {
    vf.group(1, 0, QStringLiteral("Bank"));
    login();
    ASSERT_TRUE(w->loggedIn());
    // Login returns while the fade still runs, with the tree already filled and visible.
    EXPECT_TRUE(w->fade().Running());
    EXPECT_EQ(w->fade().Delay(), 80);
    EXPECT_TRUE(w->TreeView1()->isVisible());
    EXPECT_EQ(w->TreeView1()->nodeCount(), 1);
    EXPECT_TRUE(w->Picimage()->isVisible());
    const QImage first = w->Picimage()->pixmap().toImage();
    EXPECT_EQ(first.pixel(first.width() / 2, first.height() / 2) & 0xffffff, 0u); // level 20
    // Input during the fade is handled now, not after it: a key moves the tree's selection.
    w->TreeView1()->setFocus();
    // A Down key during the fade moves the selection to the first node at once.
    QTest::keyClick(w->TreeView1(), Qt::Key_Down);
    EXPECT_EQ(selectedText(), QStringLiteral("Bank"));
    EXPECT_TRUE(w->fade().Running());
    // Finish jumps to the fade's end, where the shown image equals pic1.
    w->fade().Finish();
    EXPECT_EQ(w->Picimage()->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              w->fade().pic1()->convertToFormat(QImage::Format_RGB32));
}

TEST_F(Session, LogOutClosesTheVaultBeforeThePictureHasFaded) {
    vf.group(1, 0, QStringLiteral("Bank"));
    login();
    w->fade().Finish();
    QTest::mouseClick(w->logoutButton(), Qt::LeftButton);
    // The log-off starts a fade-out, but the vault is closed and the tree emptied at once. The
    // picture is hidden and its pixmap cleared only when that fade ends.
    EXPECT_TRUE(w->fade().Running());
    EXPECT_FALSE(w->VaultDb().isOpen());
    EXPECT_EQ(w->TreeView1()->nodeCount(), 0);
    EXPECT_TRUE(w->Picimage()->isVisible());
    w->fade().Finish();
    EXPECT_FALSE(w->Picimage()->isVisible());
    EXPECT_TRUE(w->Picimage()->pixmap().isNull());
}

// A log-out in the middle of the fade-in, and a login in the middle of the fade-out: the fade
// that ends is the last one started, and only its end is carried out.
TEST_F(Session, ALoginOrLogOutDuringAFadeTakesItsPlace) {
    login();
    // Three steps into the fade-in, a log-off starts the fade-out; finishing then runs only the
    // fade-out's end, which hides and clears the picture.
    for (int i = 0; i < 3; ++i)
        w->fade().Advance();
    w->Logout();
    w->fade().Finish();
    EXPECT_FALSE(w->Picimage()->isVisible());
    EXPECT_TRUE(w->Picimage()->pixmap().isNull());

    login();
    w->fade().Finish();
    w->Logout();
    // One step into the fade-out, a login starts a fade-in, and only that fade-in's end is carried
    // out.
    w->fade().Advance();
    login();
    ASSERT_TRUE(w->loggedIn());
    w->fade().Finish();
    EXPECT_TRUE(w->Picimage()->isVisible()); // the fade-out's end never hid it
    EXPECT_FALSE(w->Picimage()->pixmap().isNull());
}

namespace {

// The window on a sealed vault (least key cost, so each unlock is quick).
class SealedSession : public ::testing::Test {
protected:
    // dir is declared before path because members are initialised in declaration order and path is
    // built from dir; the vault file lives in dir and goes with it.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("sealed.ovk"));
    ScriptedDialogs ui;
    // Declared after ui, so it is destroyed first, before the ui it was built with.
    std::unique_ptr<tessel::main> w;

    void SetUp() override {
        // The vault is created with 468 as its password and one group, Bank, so the tree holds one
        // node before anything is filed.
        vault::CreateSealedVault(path, QStringLiteral("468"), vault::LeastSealCost());
        vault::Connection db = vault::Connection::open(path);
        vault::AddGroup(QStringLiteral("Bank"), QStringLiteral("0"), db, ui);
        w = std::make_unique<tessel::main>(ui, path);
        w->show();
    }
    // Submits a password and waits for the unlock, which runs off the window's thread.
    bool attempt(const QString& password) {
        // The spy is made before the key press, so a finish that happens during the press is
        // caught too.
        QSignalSpy done(w.get(), &tessel::main::loginFinished);
        w->TextPassword()->setText(password);
        QTest::keyClick(w->TextPassword(), Qt::Key_Return);
        // The box is emptied as soon as the password is submitted, before the unlock ends.
        EXPECT_TRUE(w->TextPassword()->text().isEmpty());
        if (done.isEmpty()) {
            // Still working: the window answers events and shows that it is busy.
            EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                     : Qt::ArrowCursor,
                      Qt::WaitCursor);
            // Waits up to 30 s for the unlock to finish.
            EXPECT_TRUE(done.wait(30000));
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The result is the first argument of the first loginFinished emission; with no emission
        // it is false.
        return !done.isEmpty() && done.first().first().toBool();
    }
    // Files an item as the library does, without the master password.
    void fileAsLibrary(const QString& description) {
        vault::Connection db = vault::Connection::open(path);
        // FilingKeys gives keys to file under without the master password. The item is added to
        // group 1 with a description, an address and a password.
        ASSERT_TRUE(vault::Items(db, vault::FilingKeys(db))
                        .save(QStringLiteral("add"),
                              {description,
                               QStringLiteral("https://filed.example"),
                               {},
                               QStringLiteral("filed-pw"),
                               {}},
                              {}, QStringLiteral("1"), ui));
    }
    QByteArray rawDescription(qint64 id) {
        vault::Connection db = vault::Connection::open(path);
        vault::Statement st = db.prepare(QStringLiteral("select FIELD_1 from tabmx where ID=?1"));
        st.bind(1, id);
        // Returns the stored bytes of the description field, or an empty array when there is no
        // such row.
        return st.step() ? st.blob(0) : QByteArray();
    }
};

} // namespace

TEST_F(SealedSession, UnlocksOffTheWindowThreadAndShowsWhatTheLibraryFiledMeanwhile) {
    EXPECT_FALSE(attempt(QStringLiteral("467")));
    EXPECT_EQ(w->Labelmess()->text(), QStringLiteral("Non valid Password"));
    EXPECT_FALSE(w->loggedIn());

    fileAsLibrary(QStringLiteral("Filed while out"));
    // The bytes as filed, before any unlock, kept to compare with those after it.
    const QByteArray boxed = rawDescription(1);
    ASSERT_TRUE(attempt(QStringLiteral("468")));
    EXPECT_TRUE(w->loggedIn());
    const QList<QTreeWidgetItem*> nodes = w->TreeView1()->nodesInOrder();
    // Bank plus the item filed while logged out.
    ASSERT_EQ(nodes.size(), 2);
    EXPECT_EQ(nodes[1]->text(0), QStringLiteral("Filed while out"));
    EXPECT_NE(rawDescription(1), boxed); // sealed under the vault key at the unlock

    // The editor reads it, and a save seals it again; after a log-off nothing reads it.
    w->OpenItem(nodes[1]);
    EXPECT_EQ(w->Picture2()->boxText(3), QStringLiteral("filed-pw"));
    // The keys are copied before the log-off. Reading item 1 through them afterwards must report
    // the unreadable flags compared below.
    const vault::FieldKeys kept = w->VaultItems().keys(); // as a tool keeps them
    w->Logout();
    vault::Connection db = vault::Connection::open(path);
    EXPECT_EQ(vault::Items(db, kept).read(1)->unreadable, 0x1fu); // wiped too
}

TEST_F(SealedSession, AnUnreadableDescriptionIsNamedSoInTheTree) {
    fileAsLibrary(QStringLiteral("whole"));
    {
        vault::Connection db = vault::Connection::open(path);
        // Cuts every stored description to its first 20 bytes so it no longer opens, while the
        // other fields stay intact.
        db.exec(QStringLiteral("update tabmx set FIELD_1=substr(FIELD_1,1,20)"));
    }
    ASSERT_TRUE(attempt(QStringLiteral("468")));
    const QList<QTreeWidgetItem*> nodes = w->TreeView1()->nodesInOrder();
    ASSERT_EQ(nodes.size(), 2);
    // The tree names the node "(unreadable)" and still loads.
    EXPECT_EQ(nodes[1]->text(0), QStringLiteral("(unreadable)"));
    w->OpenItem(nodes[1]);
    EXPECT_EQ(w->Picture2()->boxText(3), QStringLiteral("filed-pw")); // the other fields open
}
