/*
 * Tests of the item editor, the panel that replaces the group tree in the main window while one
 * item is open. Each test starts logged in over two groups and one item. It drives the editor
 * through its toolbar actions, caption clicks and key presses, then checks three things: the six
 * boxes, the window's session state, and the rows that the vault fixture reads back. The scripted
 * dialog runner `ui` records every message and file request. Its queued answers and paths stand in
 * for the user's replies, so a test fills them before the action that asks.
 */
#include "tests/app/AppFixture.h"

#include "app/ClickLabel.h"
#include "app/GroupTreeView.h"
#include "app/ItemEditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolBar>

namespace {

// Fixture whose SetUp builds the vault rows first and logs in last, so the tree already holds Mail
// (expanded), Shops and the webmail item.
class Editor : public WindowTest {
protected:
    void SetUp() override {
        vf.group(1, 0, QStringLiteral("Mail"), true);
        vf.group(2, 0, QStringLiteral("Shops"));
        mailItem = vf.item(1, QStringLiteral("webmail"), QStringLiteral("s3cret"),
                           QStringLiteral("me@example.org"));
        login();
    }
    tessel::ItemEditor* editor() const { return w->Picture2(); }
    // Takes a pointer to one member of the editor's toolbar actions and triggers it, so a test
    // names back, save or del without looking the toolbar up.
    void press(QAction* tessel::EditorButtons::*button) {
        (editor()->toolbarButtons().*button)->trigger();
    }
    void openMail() { w->OpenItem(node(QStringLiteral("webmail"))); }
    // The group's node must be current before the AddItem entry fires; with an item current
    // instead, nothing opens (see AddItemNeedsASelectedGroup).
    void startAdding(const QString& group) {
        w->TreeView1()->setCurrentItem(node(group));
        w->groupMenu()[lang::GroupEntry::AddItem]->trigger();
    }
    // Clicks at (2, 2), near the caption's top-left corner, so the press lands inside even a short
    // caption.
    void clickLabel(int index) {
        QTest::mouseClick(editor()->label(index), Qt::LeftButton, {}, QPoint(2, 2));
    }

    qint64 mailItem = 0;
};

} // namespace

TEST_F(Editor, OpeningAnItemFillsTheBoxesInPlaceOfTheTree) {
    openMail();
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_FALSE(w->TreeView1()->isVisible());
    // Box 5 is the password repeated, so an opened item shows its password twice, at indices 3 and
    // 5.
    const QString expected[] = {
        "webmail", "https://example.org/webmail", "me@example.org", "s3cret", "memo", "s3cret"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(editor()->boxText(i), expected[i]) << i;
    // An open item leaves the window in edit mode, with the item's id and its group's id ("1" for
    // Mail) as the targets of the next save.
    EXPECT_EQ(w->state().addedit, QStringLiteral("edit"));
    EXPECT_EQ(w->state().Linkmxid, QString::number(mailItem));
    EXPECT_EQ(w->state().Linkid, QStringLiteral("1"));
    // A click on a group opens nothing.
    press(&tessel::EditorButtons::back);
    w->OpenItem(node(QStringLiteral("Shops")));
    EXPECT_FALSE(editor()->isVisible());
}

TEST_F(Editor, ItemDeletedMeanwhileOpensNothing) {
    // The tree still has the node but its row is gone, so opening must fall back to the tree.
    vf.db.exec(QStringLiteral("delete from tabmx"));
    openMail();
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_TRUE(w->TreeView1()->isVisible());
}

TEST_F(Editor, BoxesAndCaptions) {
    const char* captions[] = {"Description", "URL",  "User ID",
                              "Password",    "Memo", "Re-type Password"};
    const char* tags[] = {"168", "169", "171", "172", "174", "173"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(editor()->label(i)->text(), QLatin1String(captions[i])) << i;
        EXPECT_EQ(editor()->label(i)->property("tag").toString(), QLatin1String(tags[i])) << i;
    }
    EXPECT_EQ(editor()->label(2)->toolTip(),
              QStringLiteral("Click it copy User ID to the clipboard"));
    EXPECT_EQ(editor()->label(3)->toolTip(), QStringLiteral("Click it copy Password to clipboard"));
    // Typing stops at 255 characters in every box.
    const QString tooLong(300, QLatin1Char('x'));
    for (int i = 0; i < 6; ++i) {
        editor()->setBoxText(i, QString());
        editor()->box(i)->setFocus();
        QTest::keyClicks(editor()->box(i), tooLong);
        EXPECT_EQ(editor()->boxText(i), tooLong.left(255)) << i;
    }
    // The two passwords are masked (see KeyboardTest for the switch beside them).
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor()->box(3))->echoMode(), QLineEdit::Password);
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor()->box(5))->echoMode(), QLineEdit::Password);
    // The toolbar holds exactly these three actions, in this order, by object name.
    QStringList keys;
    for (QAction* a : editor()->toolbar()->actions())
        keys << a->objectName();
    EXPECT_EQ(keys, (QStringList{"return", "save", "del"}));
}

// A stored item opens and saves whole, however long its fields (as filed from the browser);
// typing into such a field may shorten it but never lengthens it nor cuts its tail.
TEST_F(Editor, LongStoredFieldsOpenAndSaveWhole) {
    // Builds a string of exactly `length` characters: the head, then the 17-character pattern
    // repeated, with left() cutting the last copy so the size never overshoots. For example, "memo
    // " (5) padded to 1280 takes exactly 75 whole copies.
    const auto run = [](const char* head, qsizetype length) {
        QString text = QLatin1String(head);
        while (text.size() < length)
            text += QStringLiteral("0123456789abcdef ").left(length - text.size());
        return text;
    };
    const vault::ItemFields stored{run("long title ", 600), run("https://example.org/?", 744),
                                   run("user-", 40000), // beyond a plain line box's own cap
                                   QStringLiteral("old"), run("memo ", 1280)};
    // The item is written directly as an "add" into group 1; LoadSession then rebuilds the tree so
    // a node for it exists.
    ASSERT_TRUE(
        vault::SaveItem(QStringLiteral("add"), stored, {}, QStringLiteral("1"), vf.db, vf.writer));
    const qint64 id = vf.db.lastInsertId();
    w->LoadSession();
    w->OpenItem(node(stored.description));
    ASSERT_TRUE(editor()->isVisible());
    const QString whole[] = {stored.description, stored.address, stored.userId,
                             stored.password,    stored.memo,    stored.password};
    // The texts are compared with == inside EXPECT_TRUE so a failure prints two sizes rather than
    // thousands of characters.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(editor()->boxText(i) == whole[i])
            << i << ": " << editor()->boxText(i).size() << " of " << whole[i].size();

    // Typing at the start of a full long field is refused; the stored tail stays.
    for (int i : {0, 1, 2, 4}) {
        editor()->box(i)->setFocus();
        // Both keys are sent so the cursor reaches the very start whether the box holds several
        // lines or one; the short password boxes are left out.
        QTest::keyClick(editor()->box(i), Qt::Key_Home, Qt::ControlModifier); // several lines
        QTest::keyClick(editor()->box(i), Qt::Key_Home);                      // one line
        QTest::keyClicks(editor()->box(i), QStringLiteral("zz"));
        EXPECT_TRUE(editor()->boxText(i) == whole[i])
            << i << ": " << editor()->boxText(i).size() << " of " << whole[i].size();
    }
    // Only the password changes.
    editor()->setBoxText(3, QStringLiteral("new"));
    editor()->setBoxText(5, QStringLiteral("new"));
    press(&tessel::EditorButtons::save);
    EXPECT_TRUE(ui.messages.isEmpty());
    const vault::ItemFields saved = vf.readItem(id);
    EXPECT_TRUE(saved.description == stored.description) << saved.description.size();
    EXPECT_TRUE(saved.address == stored.address) << saved.address.size();
    EXPECT_TRUE(saved.userId == stored.userId) << saved.userId.size();
    EXPECT_EQ(saved.password, QStringLiteral("new"));
    EXPECT_TRUE(saved.memo == stored.memo) << saved.memo.size();

    // A new item starts with the plain limit again.
    startAdding(QStringLiteral("Shops"));
    // The address box is used because it held 744 characters a moment ago; a fresh item must cap
    // it at 255 again.
    editor()->box(1)->setFocus();
    QTest::keyClicks(editor()->box(1), QString(300, QLatin1Char('y')));
    EXPECT_EQ(editor()->boxText(1).size(), 255);
}

TEST_F(Editor, SaveValidatesDescriptionAndPasswordRepetition) {
    openMail();
    // An empty description is refused without any message, and the editor stays open.
    editor()->setBoxText(0, QString());
    press(&tessel::EditorButtons::save);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(editor()->isVisible());

    editor()->setBoxText(0, QStringLiteral("webmail"));
    // Only the first password box changes, so the two no longer match; the save is refused with a
    // message and the stored password is kept.
    editor()->setBoxText(3, QStringLiteral("new"));
    press(&tessel::EditorButtons::save);
    EXPECT_EQ(ui.messages, QStringList{"Non valid Password"});
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(vf.readItem(mailItem).password, QStringLiteral("s3cret"));
}

TEST_F(Editor, SavedEditIsWrittenShownAndSelected) {
    openMail();
    editor()->setBoxText(0, QStringLiteral("webmail 2"));
    editor()->setBoxText(3, QStringLiteral("n3w"));
    editor()->setBoxText(5, QStringLiteral("n3w"));
    press(&tessel::EditorButtons::save);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_TRUE(w->TreeView1()->isVisible());
    EXPECT_EQ(vf.readItem(mailItem).description, QStringLiteral("webmail 2"));
    EXPECT_EQ(vf.readItem(mailItem).password, QStringLiteral("n3w"));
    // After a save the tree comes back with the saved item's node selected under its new name.
    EXPECT_EQ(selectedText(), QStringLiteral("webmail 2"));
}

TEST_F(Editor, NewItemWithOnlyADescriptionIsAllowed) {
    startAdding(QStringLiteral("Shops"));
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(w->state().addedit, QStringLiteral("add"));
    EXPECT_EQ(w->state().Linkid, QStringLiteral("2"));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(editor()->boxText(i).isEmpty()) << i;
    editor()->setBoxText(0, QStringLiteral("bookshop"));
    press(&tessel::EditorButtons::save);
    EXPECT_TRUE(ui.messages.isEmpty());
    // The new node is found by its text, and its parent must be the group chosen before adding,
    // now expanded.
    QTreeWidgetItem* added = node(QStringLiteral("bookshop"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent()->text(0), QStringLiteral("Shops"));
    EXPECT_EQ(selectedText(), QStringLiteral("bookshop"));
    EXPECT_TRUE(added->parent()->isExpanded());
}

TEST_F(Editor, AddItemNeedsASelectedGroup) {
    w->TreeView1()->setCurrentItem(node(QStringLiteral("webmail")));
    w->groupMenu()[lang::GroupEntry::AddItem]->trigger();
    EXPECT_FALSE(editor()->isVisible());
}

TEST_F(Editor, RefusedSaveKeepsTheEditorAndWhatWasTyped) {
    openMail();
    // The row is removed after opening, so the save matches nothing and reports one message while
    // every box keeps its text.
    vf.db.exec(QStringLiteral("delete from tabmx")); // gone behind the window's back
    editor()->setBoxText(4, QStringLiteral("typed memo"));
    press(&tessel::EditorButtons::save);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->boxText(4), QStringLiteral("typed memo"));
    EXPECT_EQ(editor()->boxText(0), QStringLiteral("webmail"));
}

TEST_F(Editor, DeleteAsksAndCancelKeepsTheEditor) {
    openMail();
    // The queued answer is the user's reply to the confirmation; false cancels, so the item and
    // the editor stay.
    ui.answers = {false};
    press(&tessel::EditorButtons::del);
    EXPECT_EQ(ui.messages, QStringList{"Confirm delete This Item..."});
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_TRUE(vf.itemExists(mailItem));

    ui.answers = {true};
    press(&tessel::EditorButtons::del);
    EXPECT_FALSE(vf.itemExists(mailItem));
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(node(QStringLiteral("webmail")), nullptr);
    EXPECT_EQ(selectedText(), QStringLiteral("<none>"));
}

TEST_F(Editor, DeleteWhileAddingDeletesNothing) {
    startAdding(QStringLiteral("Mail"));
    ui.answers = {true};
    // A stale item id from an earlier edit must not be deleted while adding, even when the user
    // confirms.
    w->state().Linkmxid = QString::number(mailItem); // left over from an earlier edit
    press(&tessel::EditorButtons::del);
    EXPECT_TRUE(vf.itemExists(mailItem));
    EXPECT_FALSE(editor()->isVisible());
}

TEST_F(Editor, ReturnDropsChanges) {
    openMail();
    editor()->setBoxText(2, QStringLiteral("someone else"));
    press(&tessel::EditorButtons::back);
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_TRUE(w->TreeView1()->isVisible());
    EXPECT_EQ(vf.readItem(mailItem).userId, QStringLiteral("me@example.org"));
}

TEST_F(Editor, CaptionClicksClearTheClipboardThenCopy) {
    openMail();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("left over"));
    // The memo caption (4) only clears the clipboard; the user ID (2) and password (3) captions
    // copy their box and mark it with the password-manager hint.
    clickLabel(4);
    EXPECT_TRUE(clipboard->text().isEmpty());

    clickLabel(2);
    EXPECT_EQ(clipboard->text(), QStringLiteral("me@example.org"));
    EXPECT_EQ(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")),
              QByteArray("secret"));

    clickLabel(3);
    EXPECT_EQ(clipboard->text(), QStringLiteral("s3cret"));
    EXPECT_EQ(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")),
              QByteArray("secret"));

    // After each password copy, a click on a caption that does not copy still clears it.
    for (int other : {0, 1, 5}) {
        clickLabel(3);
        clickLabel(other);
        EXPECT_TRUE(clipboard->text().isEmpty()) << other;
    }
}

TEST_F(Editor, OnlyTheAddressBoxOpensOnDoubleClick) {
    openMail();
    QTest::mouseDClick(editor()->box(2), Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    // Box 1 is a scroll area, so the double-click must reach its viewport child to count as a
    // click in the box.
    QTest::mouseDClick(
        editor()->box(1)->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")),
        Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/webmail"))});
    // A plain path in the address box opens as a local file URL rather than a web address.
    editor()->setBoxText(1, QStringLiteral("/tmp/statement.pdf"));
    w->OpenAddress();
    EXPECT_EQ(opened.back(), QUrl::fromLocalFile(QStringLiteral("/tmp/statement.pdf")));
}

TEST_F(Editor, LocalFileLinkFollowsTheCheckAndFillsTheAddress) {
    openMail();
    EXPECT_FALSE(editor()->localFileLink()->isVisible());
    QTest::mouseClick(editor()->check(), Qt::LeftButton);
    EXPECT_TRUE(editor()->localFileLink()->isVisible());
    EXPECT_EQ(editor()->localFileLink()->text(), QStringLiteral("Local File..."));

    // The first queued path is empty, standing for a cancelled file dialog, so the address stays;
    // the second fills box 1.
    ui.paths = {QString(), QStringLiteral("/home/me/key.kdbx")};
    QTest::mouseClick(editor()->localFileLink(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(editor()->boxText(1), QStringLiteral("https://example.org/webmail")); // cancelled
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].title, QStringLiteral("Select Local File"));
    QTest::mouseClick(editor()->localFileLink(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(editor()->boxText(1), QStringLiteral("/home/me/key.kdbx"));

    QTest::mouseClick(editor()->check(), Qt::LeftButton);
    EXPECT_FALSE(editor()->localFileLink()->isVisible());
}
