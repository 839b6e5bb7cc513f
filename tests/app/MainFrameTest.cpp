/*
 * Drives the main window end to end against a temporary vault, with dialogs scripted and the
 * outside world replaced by recorders. The Frame fixture builds a main window and its MainFrame,
 * and sends URL opening, menu popups and tray availability into fields that the tests then
 * inspect. It reads or writes the tabsys settings row directly to check what is stored. Calling
 * openWindow a second time over the same vault acts as a restart, so a setting written in one run
 * must be read back by the next. The tests cover layout in twips, the height switch, languages,
 * links, the tray, tool dialogs and log-off.
 */
#include "app/MainFrame.h"
#include "app/GroupTreeView.h"
#include "app/PopupMenus.h"
#include "app/TrayIcon.h"
#include "app/main.h"
#include "app/tools/frmAbout.h"
#include "lang/DisplayText.h"
#include "lang/LanguageBase.h"
#include "lang/StringTable.h"
#include "tests/app/FrameTestApp.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/databasefunc.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace tessel;

namespace {

// Fixture for every test here. lang::LanguageBase is a process-wide value that tests change, so
// SetUp and TearDown reset it to 0, the base whose entry is mnuen.
class Frame : public FrameWidgetTest {
protected:
    void SetUp() override { lang::LanguageBase = 0; }
    void TearDown() override {
        // The raw frame pointer is cleared before the window is destroyed, so it is never read
        // afterwards.
        frame = nullptr;
        window.reset();
        lang::LanguageBase = 0;
    }

    // Any earlier window is torn down first, so a second call reopens the program over the same
    // vault, as a restart does.
    void openWindow() {
        frame = nullptr;
        window.reset();
        window = std::make_unique<main>(ui, tv.path());
        frame = new MainFrame(*window);
        // Links are recorded in opened instead of being handed to the desktop, and returning true
        // reports them as opened.
        frame->setUrlOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
        // Popups are not shown. Only the menu's object name is recorded, and that is what the
        // tests compare.
        frame->setMenuPopup([this](QMenu* menu, const QPoint&) { popups << menu->objectName(); });
        // Tray availability is read from the trayAvailable field through this lambda, so a test
        // can take the tray away partway through a run.
        frame->tray()->SetTrayAvailableForTesting([this] { return trayAvailable; });
        window->show();
        // Lets the show and the first layout pass finish before the test looks at geometry.
        QCoreApplication::processEvents();
    }
    // Logs in with the password the test vault accepts, and stops the test if that fails, because
    // later steps assume a session.
    void login() {
        window->TextPassword()->setText(QStringLiteral("468"));
        window->Login();
        ASSERT_TRUE(window->loggedIn());
    }
    // Opens a fresh connection on each call and reads one column of the tabsys row with ID=1 as
    // text.
    QString setting(const char* column) {
        vault::Connection db = tv.open();
        return vault::GetField(QLatin1String(column), QStringLiteral("tabsys"),
                               QStringLiteral("ID=1"), db);
    }
    void setSetting(const char* column, const QString& value) {
        vault::Connection db = tv.open();
        vault::UpdateField(QLatin1String(column), value, QStringLiteral("tabsys"),
                           QStringLiteral("ID=1"), db);
    }
    // Finds a child of the main window by object name, which is how the switch images Image1 and
    // Image2 are reached.
    QWidget* control(const char* name) { return window->findChild<QWidget*>(QLatin1String(name)); }
    QRect twips(const QWidget* w) {
        const QRect g = w->geometry();
        return QRect(g.x() * 15, g.y() * 15, g.width() * 15, g.height() * 15);
    }
    // Gives the caption the program would show for this text number in the current language: the
    // string at LanguageBase + number, passed through DisplayText. The result changes when the
    // language does.
    QString text(int number) {
        return lang::DisplayText(
            *lang::LoadString(lang::Table::Program, lang::LanguageBase + number));
    }
    // Returns the object names of the checked entries in the language menu: one for a known
    // language, none otherwise.
    QStringList checkedLanguages() {
        QStringList out;
        for (const QAction* a : frame->mnulang()->actions())
            if (a->isChecked())
                out << a->objectName();
        return out;
    }

    TempVault tv;
    ScriptedDialogs ui;
    std::unique_ptr<main> window;
    MainFrame* frame = nullptr;
    // Starts true, so the tray is present unless a test turns it off.
    bool trayAvailable = true;
    QList<QUrl> opened;
    QStringList popups;
};

} // namespace

// The window opens at the minimum layout size of 4710 by 6700 twips and stays on top of other
// windows.
TEST_F(Frame, StartsAtTheMinimumSizeInTheBottomRightCorner) {
    openWindow();
    const WindowLayout& l = frame->layout();
    EXPECT_EQ(l.width, kMinWindowWidth);
    EXPECT_EQ(l.height, kMinWindowHeight);
    EXPECT_EQ(window->frameGeometry().size(), QSize(TwipsToPixels(4710), TwipsToPixels(6700)));
    const QRect screen = window->screen()->geometry();
    // The screen size in pixels times 15 gives twips. Left is screen width minus 4710 minus 20,
    // and top is screen height minus 6700 minus 400. This puts the right edge 20 twips from the
    // screen's right side and the bottom 400 twips above the screen's bottom.
    EXPECT_EQ(window->frameGeometry().topLeft(),
              screen.topLeft() + QPoint(TwipsToPixels(screen.width() * 15 - 4710 - 20),
                                        TwipsToPixels(screen.height() * 15 - 6700 - 400)));
    // Each child's pixel geometry must equal its twip rectangle from the layout after conversion.
    EXPECT_EQ(window->TreeView1()->geometry(), ToPixels(l.treeView1));
    EXPECT_EQ(window->Picturetool()->geometry(), ToPixels(l.picturetool));
    EXPECT_EQ(window->menuButton()->geometry(), ToPixels(l.menuButton));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(Frame, ShrinkingSpringsBackAndGrowingFollows) {
    openWindow();
    // A resize below the minimum is undone, and the frame snaps back to 4710 by 6700 twips.
    window->resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->frameGeometry().size(), QSize(TwipsToPixels(4710), TwipsToPixels(6700)));

    // Growing is kept. The layout width follows the frame width converted to twips, and the
    // children are placed from the new layout.
    window->resize(600, 700);
    QCoreApplication::processEvents();
    const WindowLayout& l = frame->layout();
    EXPECT_EQ(l.width, PixelsToTwips(window->frameGeometry().width()));
    EXPECT_EQ(window->width(), 600);
    EXPECT_EQ(window->TreeView1()->geometry(), ToPixels(l.treeView1));
    EXPECT_EQ(window->Picimage()->geometry(), ToPixels(l.picimage));
    EXPECT_EQ(frame->Labelbottom()->geometry(), ToPixels(l.labelbottom));
    const QRect screen = window->screen()->geometry();
    EXPECT_EQ(window->frameGeometry().topLeft(),
              screen.topLeft() + QPoint(TwipsToPixels(l.window.left), TwipsToPixels(l.window.top)))
        << "the window keeps to the bottom-right corner";
    // After growing, the window is moved so its right edge stays 20 twips from the screen's right
    // side.
    EXPECT_EQ(l.window.right(), PixelsToTwips(screen.width()) - 20);
}

// Image2 shows in the short mode and Image1 in the tall mode. A left press toggles winmode between
// 0 and 1.
TEST_F(Frame, LeftPressOnTheSwitchMakesTheTreeTallAndStoresItWhileLoggedIn) {
    openWindow();
    login();
    const int shortHeight = frame->layout().treeView1.height;
    ASSERT_TRUE(control("Image2")->isVisible());
    ASSERT_FALSE(control("Image1")->isVisible());

    QTest::mousePress(control("Image2"), Qt::LeftButton);
    EXPECT_EQ(window->state().winmode, 1);
    EXPECT_TRUE(control("Image1")->isVisible());
    EXPECT_FALSE(control("Image2")->isVisible());
    // The tall mode adds 2000 - 465 = 1535 twips to the tree's height.
    EXPECT_EQ(frame->layout().treeView1.height - shortHeight, 2000 - 465);
    EXPECT_EQ(window->TreeView1()->geometry(), ToPixels(frame->layout().treeView1));
    // While logged in, the choice is written to EXPEND, so it survives the restart below.
    EXPECT_EQ(setting("EXPEND"), QStringLiteral("1"));

    openWindow(); // a restart
    EXPECT_EQ(window->state().winmode, 1);
    EXPECT_TRUE(control("Image1")->isVisible());
    EXPECT_EQ(setting("EXPEND"), QStringLiteral("1"));

    // Going back to the short mode after logging in again writes 0.
    login();
    QTest::mousePress(control("Image1"), Qt::LeftButton);
    EXPECT_EQ(window->state().winmode, 0);
    EXPECT_TRUE(control("Image2")->isVisible());
    EXPECT_EQ(setting("EXPEND"), QStringLiteral("0"));
}

// While logged out, the mode changes on screen but EXPEND keeps its stored 0.
TEST_F(Frame, SwitchWhileLoggedOutHoldsForThisRunOnly) {
    openWindow();
    QTest::mousePress(control("Image2"), Qt::LeftButton);
    EXPECT_EQ(window->state().winmode, 1);
    EXPECT_EQ(setting("EXPEND"), QStringLiteral("0"));
}

// Right and middle presses each pop up the language menu once, so mnulang is recorded twice, and
// winmode stays at 0.
TEST_F(Frame, OtherButtonsOnTheSwitchOpenTheLanguageMenuAndChangeNothing) {
    openWindow();
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(control("Image2"), b);
        EXPECT_EQ(window->state().winmode, 0);
    }
    EXPECT_EQ(popups, QStringList({QStringLiteral("mnulang"), QStringLiteral("mnulang")}));
}

// Choosing a language sets LanguageBase to its block of 100 text numbers and moves the check mark.
// It also stores the base in LANGUAGE with a leading space and recaptions buttons and menu entries
// at once.
TEST_F(Frame, LanguageMenuSwitchesTheWindowAndKeepsTheChoice) {
    openWindow();
    EXPECT_EQ(checkedLanguages(), QStringList{QStringLiteral("mnuen")});
    MenuAction(window.get(), QStringLiteral("mnuge"))->trigger();
    EXPECT_EQ(lang::LanguageBase, 300);
    EXPECT_EQ(checkedLanguages(), QStringList{QStringLiteral("mnuge")});
    EXPECT_EQ(setting("LANGUAGE"), QStringLiteral(" 300"));
    // logoutButton uses text 141, mnuTrayClose uses 106 and mnuhelp uses 127, each offset by the
    // new base.
    EXPECT_EQ(window->logoutButton()->text(), text(141));
    EXPECT_EQ(MenuAction(window.get(), QStringLiteral("mnuTrayClose"))->text(), text(106));
    EXPECT_EQ(MenuAction(window.get(), QStringLiteral("mnuhelp"))->text(), text(127));

    MenuAction(window.get(), QStringLiteral("mnucn"))->trigger();
    EXPECT_EQ(window->menuButton()->text(), QStringLiteral("菜单  "));
    EXPECT_EQ(setting("LANGUAGE"), QStringLiteral(" 100"));

    MenuAction(window.get(), QStringLiteral("mnuen"))->trigger();
    EXPECT_EQ(window->menuButton()->text(), QStringLiteral("Menu"));
    EXPECT_EQ(setting("LANGUAGE"), QStringLiteral(" 0"));
}

// A stored base of 300 is applied at start-up, before any login.
TEST_F(Frame, StoredGermanStartsInGermanWithItsEntryChecked) {
    setSetting("LANGUAGE", QStringLiteral(" 300"));
    openWindow();
    EXPECT_EQ(lang::LanguageBase, 300);
    EXPECT_EQ(checkedLanguages(), QStringList{QStringLiteral("mnuge")});
    EXPECT_EQ(window->logoutButton()->text(), text(141));
}

// 250 falls between language blocks, so no menu entry is checked.
TEST_F(Frame, StoredLanguageOutsideTheSixChecksNothing) {
    setSetting("LANGUAGE", QStringLiteral(" 250"));
    openWindow();
    EXPECT_TRUE(checkedLanguages().isEmpty());
}

// Help opens the help page in the program's directory, the web entry opens the web address and the
// email entry opens a mailto link. They land in opened in the order they were triggered.
TEST_F(Frame, MenuButtonOpensTheMainMenuAndItsLinksOpenWithTheDesktop) {
    openWindow();
    login();
    window->menuButton()->click();
    EXPECT_EQ(popups, QStringList{QStringLiteral("mnumenu")});

    MenuAction(window.get(), QStringLiteral("mnuhelp"))->trigger();
    MenuAction(window.get(), QStringLiteral("mnuweb"))->trigger();
    MenuAction(window.get(), QStringLiteral("mnuemail"))->trigger();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QCoreApplication::applicationDirPath() +
                                             QStringLiteral("/help/help.htm")));
    EXPECT_EQ(opened[1], QUrl(MainFrame::kWebAddress));
    EXPECT_EQ(opened[2], QUrl(QStringLiteral("mailto:") + MainFrame::kSupportAddress));
    EXPECT_EQ(frame->Labelbottom()->text(), MainFrame::kWebAddress);
}

// The bottom link turns white while the pointer is over it. It turns black again once a mouse move
// reaches the window elsewhere, and a click opens the web address.
TEST_F(Frame, BottomLinkLightsUpUnderThePointerAndOpensOnClick) {
    openWindow();
    QLabel* link = frame->Labelbottom();
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::black));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(link, &enter);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::white));
    QTest::mouseMove(window.get(), QPoint(5, 200));
    // The move is both simulated and sent straight to the window, so the window's own move
    // handling sees it.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 200), QPointF(5, 200), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &move);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::black));

    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(MainFrame::kWebAddress));
}

// With a tray, minimising hides the window, and a tray click brings it back unminimised. Without a
// tray, minimising leaves an ordinary minimised window.
TEST_F(Frame, MinimisingHidesIntoTheTrayOnlyWhereThereIsOne) {
    openWindow();
    window->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    emit frame->tray()->icon()->activated(QSystemTrayIcon::Trigger);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());

    trayAvailable = false;
    window->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
}

// The tray tooltip is the application title. Its context menu is mnuTray, which is parented to the
// main window.
TEST_F(Frame, TrayShowsTheProgramWithItsTip) {
    openWindow();
    EXPECT_EQ(frame->tray()->icon()->toolTip(), frmAbout::ApplicationTitle());
    EXPECT_EQ(frame->tray()->icon()->contextMenu(), frame->mnuTray());
    EXPECT_EQ(frame->mnuTray()->parent(), window.get());
}

// About, settings and export-text each hand their dialog to the dialog runner. Here the runner
// records the class name and checks that the main window is the parent, instead of running the
// dialog.
TEST_F(Frame, MainMenuToolsOpenTheirDialogsOwnedByTheWindow) {
    openWindow();
    login();
    QStringList shown;
    frame->setDialogRunner([&](QDialog* dialog) {
        shown << QLatin1String(dialog->metaObject()->className());
        EXPECT_EQ(dialog->parentWidget(), window.get());
    });
    for (const char* name : {"mnuabout", "mnuset", "mnuout"})
        MenuAction(window.get(), QLatin1String(name))->trigger();
    EXPECT_EQ(shown,
              QStringList({QStringLiteral("tessel::frmAbout"), QStringLiteral("tessel::sysset"),
                           QStringLiteral("tessel::outtext")}));

    // Backup and restore ask for their file first; cancelled, nothing else happens.
    MenuAction(window.get(), QStringLiteral("mnuoutdata"))->trigger();
    MenuAction(window.get(), QStringLiteral("mnuindata"))->trigger();
    // Each of the two entries asks ScriptedDialogs once for a file, and the session stays open.
    EXPECT_EQ(ui.fileRequests.size(), 2);
    EXPECT_TRUE(window->loggedIn());
}

// The search is a single top-level dialog with no parent. A second click reuses it, and closing
// the main window destroys it.
TEST_F(Frame, SearchButtonOpensOneSearchBesideTheWindowUntilItUnloads) {
    openWindow();
    login();
    window->Toolsearch()->click();
    QPointer<QDialog> first = frame->searchDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->parentWidget(), nullptr);
    window->Toolsearch()->click();
    EXPECT_EQ(frame->searchDialog(), first.data());

    // The QPointer turns null once the dialog is deleted.
    window->close();
    EXPECT_TRUE(first.isNull()) << "the window's unload takes the search with it";
}

// A log-off, automatic or by the button, closes every window that shows or changes vault data:
// the search with what it found, a modal tool dialog and anything opened over it.
TEST_F(Frame, LogoffClosesTheToolWindows) {
    // Runs once with the automatic time-out and once with the logout button, each time from a
    // freshly opened window.
    for (const bool automatic : {true, false}) {
        openWindow();
        login();
        window->Toolsearch()->click();
        QPointer<QDialog> search = frame->searchDialog();
        ASSERT_NE(search, nullptr);

        const auto logOff = [&] {
            if (automatic) {
                // With CheckNeverval at 0 and timecnt at its limit timecntall, one tick of Timer1
                // logs off.
                window->state().CheckNeverval = 0;
                window->state().timecnt = window->state().timecntall;
                window->Timer1Tick();
            } else {
                window->logoutButton()->click();
            }
        };
        QStringList stillOpen;
        bool returned = false;
        frame->setDialogRunner([&](QDialog* dialog) {
            // Both timers are parented to the dialog, so they are dropped if the dialog goes
            // first. The zero-delay timer fires inside exec, once the dialog's event loop runs.
            QTimer::singleShot(0, dialog, [&, dialog] {
                // A question over the settings dialog, as a tool asks one.
                auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Orvik"),
                                            QStringLiteral("?"), QMessageBox::Ok, dialog);
                box->setAttribute(Qt::WA_DeleteOnClose);
                box->open();
                // The log-off happens while the modal settings dialog and the question box above
                // it are both open.
                logOff();
            });
            // Should the log-off leave the dialog open, this ends the wait all the same.
            QTimer::singleShot(3000, dialog, [&, dialog] {
                // Fallback after 3000 ms: records every visible top-level window other than the
                // main window, then rejects so exec returns.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w != window.get())
                        stillOpen << QLatin1String(w->metaObject()->className());
                dialog->reject();
            });
            // exec blocks until the log-off or the fallback closes the dialog, and returned shows
            // that it came back.
            dialog->exec();
            returned = true;
        });
        MenuAction(window.get(), QStringLiteral("mnuset"))->trigger();
        EXPECT_TRUE(returned);
        EXPECT_TRUE(stillOpen.isEmpty()) << stillOpen.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(window->loggedIn());
        // Runs the deletions queued by deleteLater now, so the search QPointer can turn null
        // before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(search.isNull()) << "the search and its results are unloaded";
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible() && w != window.get())
                << w->metaObject()->className() << (automatic ? " automatic" : " button");
    }
}
