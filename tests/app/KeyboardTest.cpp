// Every key of the tree, the window and the editor, pressed as a user presses it.
#include "tests/app/AppFixture.h"

#include "app/ClipboardGuard.h"
#include "app/GroupTreeView.h"
#include "app/ItemEditor.h"
#include "app/KeyboardShortcuts.h"
#include "app/PasswordGeneratorDialog.h"
#include "app/SecretBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

using tessel::Shortcut;

// Fixture for the key tests: two top-level groups, one holding a single item, and a logged-in
// window that is active, so focus and key events behave as they do for a user.
class Keys : public WindowTest {
protected:
    // Mail is filed with its last argument true, which the first test relies on when it asserts
    // that Mail starts expanded. Empty gets no items, which the Delete test relies on. The window
    // is made active because hasFocus and QApplication::focusWidget only report focus inside the
    // active window, and several tests check them.
    void SetUp() override {
        vf.group(1, 0, QStringLiteral("Mail"), true);
        vf.group(2, 0, QStringLiteral("Empty"));
        mail = vf.item(1, QStringLiteral("webmail"), QStringLiteral("s3cret"),
                       QStringLiteral("me@example.org"));
        login();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    tessel::GroupTreeView* tree() const { return w->TreeView1(); }
    tessel::ItemEditor* editor() const { return w->Picture2(); }
    // Selects the node with that text, gives the tree focus, then sends the key to the tree
    // itself, so the press takes the same path as one in the focused tree.
    void onTree(const QString& text, int key, Qt::KeyboardModifiers mods = {}) {
        select(text);
        tree()->setFocus();
        QTest::keyClick(tree(), Qt::Key(key), mods);
    }
    // Return on the item opens it in the editor; tests that need the editor start here.
    void openMail() { onTree(QStringLiteral("webmail"), Qt::Key_Return); }
    // A key pressed in the editor's box `index`.
    void inBox(int index, int key, Qt::KeyboardModifiers mods = {}) {
        // Focus comes first, so shortcuts bound to the focused widget or its window see the press.
        editor()->box(index)->setFocus();
        QTest::keyClick(editor()->box(index), Qt::Key(key), mods);
    }

    // Id of the webmail item, used to check whether Delete removed it and to read saved fields
    // back.
    qint64 mail = 0;
};

TEST_F(Keys, EnterOpensAnItemAndTogglesAGroup) {
    ASSERT_TRUE(node(QStringLiteral("Mail"))->isExpanded());
    // Return on a group toggles it: Mail is expanded, so this folds it.
    onTree(QStringLiteral("Mail"), Qt::Key_Return);
    EXPECT_FALSE(node(QStringLiteral("Mail"))->isExpanded());
    // Qt reports the numeric keypad's Enter as Key_Enter with KeypadModifier; it must act like
    // Return and unfold Mail again.
    onTree(QStringLiteral("Mail"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(node(QStringLiteral("Mail"))->isExpanded());
    // The expanded state is written to the group's IFEXPEND field, not only shown in the tree.
    EXPECT_EQ(vf.groupField(1, QStringLiteral("IFEXPEND")), QStringLiteral("true"));

    openMail();
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->boxText(0), QStringLiteral("webmail"));
}

TEST_F(Keys, F2RenamesAGroupAndNothingElse) {
    // Returns the line edit the tree opened for renaming: the focused widget if it is a QLineEdit
    // inside the tree, otherwise null.
    const auto renameBox = [&] {
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return box && tree()->isAncestorOf(box) ? box : nullptr;
    };
    onTree(QStringLiteral("webmail"), Qt::Key_F2);
    EXPECT_EQ(renameBox(), nullptr);
    onTree(QStringLiteral("Empty"), Qt::Key_F2);
    QLineEdit* box = renameBox();
    ASSERT_NE(box, nullptr);
    // Selecting the old name first makes the typed text replace it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("Banks"));
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits a finished edit from its queue
    EXPECT_EQ(vf.groupField(2, QStringLiteral("DESCRIPT")), QStringLiteral("Banks"));
}

TEST_F(Keys, DeleteAsksForAnItemAndRemovesAnEmptyGroup) {
    // The queued false answers the confirmation with no, so the item must stay.
    ui.answers.push_back(false);
    onTree(QStringLiteral("webmail"), Qt::Key_Delete);
    EXPECT_EQ(ui.messages.value(0), QStringLiteral("Confirm delete This Item..."));
    EXPECT_TRUE(vf.itemExists(mail));
    ui.answers.push_back(true);
    onTree(QStringLiteral("webmail"), Qt::Key_Delete);
    EXPECT_FALSE(vf.itemExists(mail));
    // After the item goes, the selection falls back to its group.
    EXPECT_EQ(selectedText(), QStringLiteral("Mail"));

    // No answer is queued here, and the empty group still goes.
    onTree(QStringLiteral("Empty"), Qt::Key_Delete);
    EXPECT_EQ(node(QStringLiteral("Empty")), nullptr);
    // The group's row stays in the vault, with its description set to kInvalidMark.
    EXPECT_EQ(vf.groupField(2, QStringLiteral("DESCRIPT")), vault::kInvalidMark);
}

TEST_F(Keys, ShiftF10AndTheMenuKeyOpenTheGroupMenuAtTheNode) {
    QPoint shownAt;
    // Replaces the real popup with a recorder, so no menu opens and blocks the test; it counts the
    // calls and keeps the global position.
    w->setMenuPopup([&](QMenu*, const QPoint& at) {
        ++menus;
        shownAt = at;
    });
    onTree(QStringLiteral("Empty"), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(menus, 1);
    // Linkid is set to the id of the group the menu was opened on.
    EXPECT_EQ(w->state().Linkid, QStringLiteral("2"));
    const QRect row = tree()->visualItemRect(node(QStringLiteral("Empty")));
    // The position, mapped back into viewport coordinates, must sit on the bottom edge of the
    // node's row.
    EXPECT_EQ(tree()->viewport()->mapFromGlobal(shownAt).y(), row.bottom());

    onTree(QStringLiteral("Mail"), Qt::Key_Menu);
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(w->state().Linkid, QStringLiteral("1"));
    onTree(QStringLiteral("webmail"), Qt::Key_Menu); // the group menu is not an item's
    EXPECT_EQ(menus, 2);
}

TEST_F(Keys, CtrlNAddsAnItemToTheCurrentGroup) {
    // Ctrl+N on an item adds to that item's group, Mail with id 1.
    onTree(QStringLiteral("webmail"), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(w->state().addedit, QStringLiteral("add"));
    EXPECT_EQ(w->state().Linkid, QStringLiteral("1"));
    // Escape closes the editor, so the next Ctrl+N starts from the tree.
    QTest::keyClick(editor()->box(0), Qt::Key_Escape);
    onTree(QStringLiteral("Empty"), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(w->state().Linkid, QStringLiteral("2"));
}

TEST_F(Keys, CtrlFSearchesAndCtrlLLogsOff) {
    QSignalSpy search(w.get(), &tessel::main::searchRequested);
    onTree(QStringLiteral("Mail"), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(search.size(), 1);
    openMail();
    inBox(4, Qt::Key_F, Qt::ControlModifier); // from the editor too
    EXPECT_EQ(search.size(), 2);
    // Ctrl+L from an editor box logs off at once.
    inBox(2, Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(w->loggedIn());
    QTest::keyClick(w->TextPassword(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(search.size(), 2); // nothing to search before the login
}

TEST_F(Keys, CtrlSSavesAndEscapeReturns) {
    openMail();
    // Box 4 is a QPlainTextEdit, so its text is set directly rather than typed.
    static_cast<QPlainTextEdit*>(editor()->box(4))->setPlainText(QStringLiteral("changed"));
    inBox(4, Qt::Key_Escape);
    EXPECT_FALSE(editor()->isVisible());
    // Escape left the change unsaved; the stored memo is still the one filed by the fixture.
    EXPECT_EQ(vf.readItem(mail).memo, QStringLiteral("memo"));

    openMail();
    static_cast<QPlainTextEdit*>(editor()->box(4))->setPlainText(QStringLiteral("changed"));
    // Ctrl+S works from any box, here box 3, and saves the change made in box 4.
    inBox(3, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(vf.readItem(mail).memo, QStringLiteral("changed"));
    EXPECT_EQ(selectedText(), QStringLiteral("webmail"));
    EXPECT_TRUE(tree()->hasFocus()); // the keyboard goes on in the tree
}

TEST_F(Keys, CtrlBAndCtrlCCopyAndCtrlUOpens) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    openMail();
    // Ctrl+B copies the user id whichever box has focus.
    inBox(0, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("me@example.org"));
    inBox(4, Qt::Key_C, Qt::ControlModifier); // nothing selected: the password
    EXPECT_EQ(clipboard->text(), QStringLiteral("s3cret"));
    inBox(3, Qt::Key_C, Qt::ControlModifier); // in the masked box itself
    EXPECT_EQ(clipboard->text(), QStringLiteral("s3cret"));

    // With text selected, Ctrl+C copies that text as usual, and no secret.
    auto* userId = static_cast<QLineEdit*>(editor()->box(2));
    userId->setFocus();
    userId->setSelection(0, 2);
    QTest::keyClick(userId, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("me"));
    // The hint format is absent, so the selection was copied the ordinary way and not marked as a
    // secret.
    EXPECT_FALSE(clipboard->mimeData()->hasFormat(tessel::ClipboardGuard::kHintFormat));

    // Box 1 holds the address; Ctrl+U from another box hands it to the recorded opener.
    editor()->setBoxText(1, QStringLiteral("https://example.org/login"));
    inBox(2, Qt::Key_U, Qt::ControlModifier);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.org/login")));
}

TEST_F(Keys, TooltipsNameTheKeysAndTheHelpPageListsThemAll) {
    openMail();
    const tessel::EditorButtons& buttons = editor()->toolbarButtons();
    EXPECT_EQ(buttons.save->toolTip(), QStringLiteral("Save (Ctrl+S)"));
    EXPECT_EQ(buttons.back->toolTip(), QStringLiteral("Return (Esc)"));
    EXPECT_EQ(buttons.del->toolTip(), QStringLiteral("Delete"));
    EXPECT_EQ(w->Toolsearch()->toolTip(), QStringLiteral("Search (Ctrl+F)"));
    EXPECT_EQ(w->logoutButton()->toolTip(), QStringLiteral("Logout (Ctrl+L)"));

    // The help page is read from the source tree, so the page that ships is the one checked.
    QFile help(QStringLiteral(TESSEL_SOURCE_DIR "/help/help.htm"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(help.readAll());
    for (Shortcut s :
         {Shortcut::OpenNode, Shortcut::Rename, Shortcut::Delete, Shortcut::OpenGroupMenu,
          Shortcut::NewItem, Shortcut::Search, Shortcut::LogOff, Shortcut::Save, Shortcut::Return,
          Shortcut::CopyUserId, Shortcut::CopyPassword, Shortcut::OpenAddress})
        for (const QKeySequence& keys : tessel::KeysOf(s)) {
            // PortableText gives the same names on every platform, for example Ctrl+S rather than
            // a native symbol, and each name must appear inside a kbd element. Every sequence a
            // shortcut has is checked, not only its first.
            const QString text = keys.toString(QKeySequence::PortableText);
            EXPECT_TRUE(page.contains(QStringLiteral("<kbd>%1</kbd>").arg(text)))
                << text.toStdString();
        }
}

TEST_F(Keys, PasswordsAreMaskedUntilShownAndEveryItemOpensMasked) {
    openMail();
    // The password box and its repeat box are switched together by the reveal switch.
    tessel::SecretBox* boxes[] = {editor()->passwordBox(), editor()->repeatBox()};
    for (auto* box : boxes)
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_EQ(editor()->revealSwitch()->toolTip(), QStringLiteral("Show"));
    editor()->revealSwitch()->click();
    for (auto* box : boxes)
        EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(editor()->revealSwitch()->toolTip(), QStringLiteral("Hide"));
    editor()->revealSwitch()->click();
    for (auto* box : boxes)
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);

    // Left revealed on purpose: the next open must mask both boxes again and uncheck the switch.
    editor()->revealSwitch()->click();
    inBox(0, Qt::Key_Escape);
    openMail();
    for (auto* box : boxes)
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(editor()->revealSwitch()->isChecked());

    // The repeat box keeps its check while masked.
    editor()->repeatBox()->setText(QStringLiteral("other"));
    // The repeat box differs from the password, so the save is refused with the message and the
    // editor stays open.
    inBox(0, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Non valid Password"));
}

TEST_F(Keys, TheGeneratorButtonFillsBothPasswordBoxes) {
    openMail();
    // The real dialog, answered with "Use".
    QString offered;
    // The dialog is modal, so the answer is scheduled before the click. The timer runs inside the
    // loop the dialog starts and polls up to 200 times at 10 ms, about two seconds, for the modal
    // widget. If none appears, offered stays empty and the size check stops the test.
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 200 && !QApplication::activeModalWidget(); ++i)
            QTest::qWait(10);
        auto* dialog =
            qobject_cast<tessel::PasswordGeneratorDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        offered = dialog->password();
        dialog->useButton()->click();
    });
    editor()->generatorButton()->click();
    ASSERT_EQ(offered.size(), 20);
    // Boxes 3 and 5 must both hold the offered text, so the password and its repeat agree.
    EXPECT_EQ(editor()->boxText(3), offered);
    EXPECT_EQ(editor()->boxText(5), offered);
}

} // namespace
