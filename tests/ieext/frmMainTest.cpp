/*
 * Exercises the frmMain add-link dialog directly on a temporary vault. Each test fills tabmain and
 * tabmx with the VaultRows helpers, then open() builds, loads and shows a new dialog. The helpers
 * find controls by object name, click tree nodes with the mouse, and read the tree back as depth
 * and text lines. The dialog gets a ScriptedDialogs, and the tests read the texts it was asked to
 * show from ui.messages. The cases cover layout and tab order, how groups are listed, filing an
 * item on Confirm with its password check, the group menu and its edits, deletion, and the stored
 * interface language.
 */
#include "ieext/frmMain.h"

#include "lang/LanguageBase.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "tests/common/TestApplication.h"
#include "tests/ieext/VaultRows.h"
#include "widgets/CaptionFit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace orvik;

namespace {

class AddLinkDialog : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    // Loads and shows the dialog on the vault as the test has filled it.
    frmMain& open() {
        // Each call replaces the previous dialog, so reopening reads the vault again into fresh
        // widgets. load fills the dialog before it is shown.
        dialog = std::make_unique<frmMain>(tv.path(), ui);
        dialog->load();
        dialog->show();
        return *dialog;
    }

    // A missing child is reported as a failure that names it. The pointer is still returned as
    // found.
    template <typename W> W* child(const char* name) const {
        W* w = dialog->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // TreeView1 holds the group tree, and chameleonButton1 is Confirm; chameleonButton2 is Cancel.
    QTreeWidget* tree() const { return child<QTreeWidget>("TreeView1"); }
    QAbstractButton* confirm() const { return child<QAbstractButton>("chameleonButton1"); }

    // Returns the last exact match, or null when no item has the text.
    QTreeWidgetItem* node(const QString& text) const {
        const auto found = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.last();
    }
    // A person's click on the node, which also enables Confirm.
    void click(QTreeWidgetItem* item) const {
        ASSERT_NE(item, nullptr);
        tree()->scrollToItem(item);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                          tree()->visualItemRect(item).center());
    }
    // The point (5,5) in the viewport lies over the first row, and the tests use this press to
    // open the group menu.
    void rightPress() const {
        QTest::mousePress(tree()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    }
    // The line edit is tried first. Any other name must belong to a QPlainTextEdit, and if none
    // exists child reports the failure.
    void type(const char* name, const QString& text) const {
        if (auto* line = dialog->findChild<QLineEdit*>(QLatin1String(name)))
            line->setText(text);
        else
            child<QPlainTextEdit>(name)->setPlainText(text);
    }
    QString text(const char* name) const {
        if (auto* line = dialog->findChild<QLineEdit*>(QLatin1String(name)))
            return line->text();
        return child<QPlainTextEdit>(name)->toPlainText();
    }
    // The tree as "depth:text" lines in display order.
    QStringList treeLines() const {
        QStringList lines;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            int depth = 0;
            for (auto* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            lines << QStringLiteral("%1:%2").arg(depth).arg((*it)->text(0));
        }
        return lines;
    }
    // Returns the text of the first selected item, or empty text when nothing is selected.
    QString selectedText() const {
        const auto s = tree()->selectedItems();
        return s.isEmpty() ? QString() : s.first()->text(0);
    }

    TempVault tv;
    vault::Connection db = tv.open();
    ScriptedDialogs ui;
    std::unique_ptr<frmMain> dialog;
};

} // namespace

// geometry() is in parent coordinates, so each rectangle is where the control sits inside its
// parent, compared to the pixel.
TEST_F(AddLinkDialog, ControlsStandWhereTheFormPutsThemInPixels) {
    open();
    EXPECT_EQ(dialog->size(), QSize(552, 338));
    const struct {
        const char* name;
        QRect rect;
    } cases[] = {
        {"Pictureleft", {0, 0, 30, 338}},         {"Label3", {40, 5, 55, 14}},
        {"TreeView1", {40, 20, 221, 313}},        {"txtPageTITLE", {270, 20, 273, 36}},
        {"txtPageURL", {270, 75, 273, 47}},       {"TextLOGIN", {270, 140, 273, 21}},
        {"TextPWD", {270, 180, 128, 21}},         {"Label8", {416, 164, 104, 14}},
        {"TextPWD2", {415, 180, 128, 21}},        {"txtSel", {270, 220, 183, 81}},
        {"Image1", {460, 220, 80, 80}},           {"chameleonButton1", {373, 308, 80, 21}},
        {"chameleonButton2", {460, 308, 80, 21}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(child<QWidget>(c.name)->geometry(), c.rect) << c.name;
}

// Focus must start in txtPageURL. Each step walks the focus chain past widgets without Tab focus
// or that are disabled or hidden, as Tab would skip them, and then moves focus to the one found.
TEST_F(AddLinkDialog, OpensInTheUrlBoxAndTabsThroughTheFormsOrder) {
    open();
    QApplication::setActiveWindow(dialog.get());
    QTRY_VERIFY(child<QWidget>("txtPageURL")->hasFocus());
    const char* order[] = {"txtSel",    "TreeView1", "txtPageTITLE",
                           "TextLOGIN", "TextPWD",   "TextPWD2"}; // the disabled Confirm is skipped
    for (const char* name : order) {
        QWidget* next = QApplication::focusWidget()->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisible())
            next = next->nextInFocusChain();
        EXPECT_EQ(next->objectName(), QLatin1String(name));
        next->setFocus();
    }
    // Confirm starts disabled, and txtURL and Frame1 stay hidden. Both password boxes mask their
    // input.
    EXPECT_FALSE(confirm()->isEnabled());
    EXPECT_FALSE(child<QWidget>("txtURL")->isVisible());
    EXPECT_FALSE(child<QWidget>("Frame1")->isVisible());
    EXPECT_EQ(child<QLineEdit>("TextPWD")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child<QLineEdit>("TextPWD2")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(confirm()->property("ButtonType").toInt(), 3);
    EXPECT_EQ(confirm()->property("ColorScheme").toInt(), 1);
}

// Expected order: Work before Home because its leading blanks count and sort first, and alpha
// before Zeta, so case is ignored. Names are shown trimmed.
TEST_F(AddLinkDialog, TheTreeShowsEveryGroupExpandedDepthFirstWithSiblingsByName) {
    RawGroup(db, 1, 0, QStringLiteral("  Work  "));
    RawGroup(db, 2, 0, QStringLiteral("Home"));
    RawGroup(db, 3, 1, QStringLiteral("Zeta"));
    RawGroup(db, 4, 1, QStringLiteral("alpha"));
    RawGroup(db, 5, 4, QStringLiteral("deep"));
    RawGroup(db, 6, 99, QStringLiteral("orphan")); // its parent is gone: never reachable
    // An item under Home adds no row, because the tree lists groups only.
    RawItem(db, 2);
    open();
    // The orphan never appears, because a group whose parent is missing is not reachable from the
    // root.
    EXPECT_EQ(treeLines(), QStringList({"0:Work", "1:alpha", "2:deep", "1:Zeta", "0:Home"}));
    for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
        if ((*it)->childCount()) {
            EXPECT_TRUE((*it)->isExpanded());
        }
    }
    // Each node's user data is "M" followed by its group ID: group 5 gives "M5".
    EXPECT_EQ(node(QStringLiteral("deep"))->data(0, Qt::UserRole).toString(), QStringLiteral("M5"));
    // The first root group in name order (blanks count) is the current group.
    EXPECT_EQ(dialog->currentGroup(), QStringLiteral("1"));
}

// By what is checked here, the setFields values are title, link, page address, selection and link
// type. Mail is group 2, so the item must be stored with LINK_ID 2.
TEST_F(AddLinkDialog, ConfirmFilesTheItemUnderTheClickedGroupAndCloses) {
    RawGroup(db, 1, 0, QStringLiteral("Work"));
    RawGroup(db, 2, 1, QStringLiteral("Mail"));
    open();
    dialog->setFields({QStringLiteral("Page"), QStringLiteral("https://l.example/x"),
                       QStringLiteral("https://p.example/"), QStringLiteral("chosen\ntext"),
                       QStringLiteral("Link")});
    click(node(QStringLiteral("Mail")));
    EXPECT_TRUE(confirm()->isEnabled());
    type("TextLOGIN", QStringLiteral("me"));
    type("TextPWD", QStringLiteral("s3cr3t"));
    type("TextPWD2", QStringLiteral("s3cr3t"));
    QTest::mouseClick(confirm(), Qt::LeftButton);

    // A successful save shows one message, then the dialog ends as Accepted and hides.
    EXPECT_EQ(ui.messages, QStringList{"OK!!!"});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    const auto items = StoredItems(db);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].group, 2);
    EXPECT_EQ(items[0].fields.description, QStringLiteral("Page"));
    EXPECT_EQ(items[0].fields.address, QStringLiteral("https://p.example/")); // never the link
    EXPECT_EQ(items[0].fields.userId, QStringLiteral("me"));
    EXPECT_EQ(items[0].fields.password, QStringLiteral("s3cr3t"));
    EXPECT_EQ(items[0].fields.memo, QStringLiteral("chosen\ntext"));
}

// A page whose title and address are long unbroken runs: their boxes wrap anywhere (word wrap
// would measure each run again for every line, in time growing as the square of its length),
// the memo of ordinary words keeps its word wrap, and Confirm files every character.
TEST_F(AddLinkDialog, LongUnbrokenTitleAndAddressOpenWrappedAnywhereAndAreFiledWhole) {
    RawGroup(db, 1, 0, QStringLiteral("Work"));
    open();
    const QString title = QString(30000, QLatin1Char('T'));
    const QString address =
        QStringLiteral("https://p.example/?q=") + QString(30000, QLatin1Char('a'));
    // Eighteen characters repeated 2000 times make a 36000-character memo that has blanks to break
    // at.
    const QString memo = QStringLiteral("some chosen words ").repeated(2000);
    dialog->setFields(
        {title, QStringLiteral("https://l.example/x"), address, memo, QStringLiteral("Link")});
    EXPECT_EQ(child<QPlainTextEdit>("txtPageTITLE")->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(child<QPlainTextEdit>("txtPageURL")->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(child<QPlainTextEdit>("txtSel")->wordWrapMode(),
              QTextOption::WrapAtWordBoundaryOrAnywhere);
    click(node(QStringLiteral("Work")));
    QTest::mouseClick(confirm(), Qt::LeftButton);
    const auto items = StoredItems(db);
    ASSERT_EQ(items.size(), 1);
    // Every stored field must equal its input in full, so neither the wrapping nor the box sizes
    // shorten what is filed.
    EXPECT_EQ(items[0].fields.description, title);
    EXPECT_EQ(items[0].fields.address, address);
    EXPECT_EQ(items[0].fields.memo, memo);
}

// Only an exact match of password and check saves. Empty with empty passes, while case, a trailing
// blank or one side left empty fail. On save an empty title becomes "[Empty]" both in the stored
// item and in the box.
TEST_F(AddLinkDialog, ConfirmChecksThePasswordsAndFillsAnEmptyDescription) {
    const struct {
        const char* password;
        const char* check;
        bool saved;
    } cases[] = {
        {"", "", true},   {"a", "a", true},  {"", "x", false},
        {"x", "", false}, {"a", "A", false}, {"a", "a ", false},
    };
    RawGroup(db, 1, 0, QStringLiteral("Work"));
    // A successful Confirm closes the dialog, so every round opens a fresh one. The vault keeps
    // earlier items, which is why the count is taken before the click.
    for (const auto& c : cases) {
        ui.messages.clear();
        open();
        click(node(QStringLiteral("Work")));
        type("TextPWD", QLatin1String(c.password));
        type("TextPWD2", QLatin1String(c.check));
        type("TextLOGIN", QStringLiteral("kept"));
        const int before = int(StoredItems(db).size());
        // The slot is called directly, whether or not the button is enabled.
        dialog->chameleonButton1_Click();
        if (c.saved) {
            EXPECT_EQ(ui.messages, QStringList{"OK!!!"});
            EXPECT_EQ(StoredItems(db).size(), before + 1);
            EXPECT_EQ(StoredItems(db).last().fields.description, QStringLiteral("[Empty]"));
            EXPECT_EQ(text("txtPageTITLE"), QStringLiteral("[Empty]"));
        } else {
            EXPECT_EQ(ui.messages, QStringList{"Password Input error"})
                << c.password << "/" << c.check;
            EXPECT_EQ(StoredItems(db).size(), before);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(text("TextLOGIN"), QStringLiteral("kept"));
            EXPECT_EQ(text("TextPWD2"), QLatin1String(c.check));
        }
    }
}

// With no group in the tree the Confirm handler returns quietly: no message, no item, and the
// dialog stays open.
TEST_F(AddLinkDialog, ConfirmDoesNothingWithoutAGroupToFileUnder) {
    open(); // an empty vault: no nodes
    dialog->chameleonButton1_Click();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(StoredItems(db).isEmpty());
}

TEST_F(AddLinkDialog, ADatabaseErrorOnConfirmKeepsTheDialogOpenWithEverythingTyped) {
    RawGroup(db, 1, 0, QStringLiteral("Work"));
    open();
    click(node(QStringLiteral("Work")));
    type("txtPageTITLE", QStringLiteral("Title"));
    type("TextLOGIN", QStringLiteral("me"));
    type("TextPWD", QStringLiteral("pw"));
    type("TextPWD2", QStringLiteral("pw"));
    type("txtSel", QStringLiteral("memo"));
    db.exec(QStringLiteral("drop table tabmx")); // the next write fails in the engine
    dialog->chameleonButton1_Click();

    // The error is shown once with the engine's text, which names the dropped table. The dialog
    // stays open and nothing typed is cleared.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QLatin1String("tabmx"))) << ui.messages[0].toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    for (auto [name, value] :
         {std::pair{"txtPageTITLE", "Title"}, std::pair{"TextLOGIN", "me"},
          std::pair{"TextPWD", "pw"}, std::pair{"TextPWD2", "pw"}, std::pair{"txtSel", "memo"}})
        EXPECT_EQ(text(name), QLatin1String(value));
}

// Cancel and a plain close both end as Rejected. The second open() makes a new dialog so that
// closing is tested separately.
TEST_F(AddLinkDialog, CancelAndClosingSaveNothing) {
    RawGroup(db, 1, 0, QStringLiteral("Work"));
    open();
    click(node(QStringLiteral("Work")));
    QTest::mouseClick(child<QAbstractButton>("chameleonButton2"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    open();
    dialog->close();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(StoredItems(db).isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());
}

// The link type is matched exactly, case included: only "Link" checks Opt(0) and only "IMG" checks
// Opt(1). One dialog is reused, so the "link" case after "IMG" shows that setFields also clears
// the earlier choice. The URL always goes to txtURL.
TEST_F(AddLinkDialog, OnlyAnExactLinkTypeChoosesAHiddenOption) {
    const struct {
        const char* type;
        bool link;
        bool image;
    } cases[] = {{"Link", true, false}, {"IMG", false, true}, {"link", false, false},
                 {"img", false, false}, {"", false, false},   {"Image", false, false}};
    open();
    for (const auto& c : cases) {
        dialog->setFields({{}, QStringLiteral("u"), {}, {}, QLatin1String(c.type)});
        EXPECT_EQ(child<QRadioButton>("Opt(0)")->isChecked(), c.link) << c.type;
        EXPECT_EQ(child<QRadioButton>("Opt(1)")->isChecked(), c.image) << c.type;
        EXPECT_EQ(text("txtURL"), QStringLiteral("u"));
        EXPECT_TRUE(text("txtPageURL").isEmpty());
    }
}

// After B is clicked, a right press over A opens mnugroup but changes neither the selection nor
// the current group, so the menu acts on B.
TEST_F(AddLinkDialog, ARightPressOpensTheGroupMenuForTheSelectedGroupWithoutSelecting) {
    RawGroup(db, 1, 0, QStringLiteral("A"));
    RawGroup(db, 2, 0, QStringLiteral("B"));
    open();
    click(node(QStringLiteral("B")));
    rightPress(); // over "A", the first row
    auto* menu = child<QMenu>("mnugroup");
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(dialog->currentGroup(), QStringLiteral("2"));
    EXPECT_EQ(selectedText(), QStringLiteral("B"));
    QStringList entries;
    for (QAction* a : menu->actions())
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(entries, QStringList({"Rename Group", "Delete Group", "-", "New Root Group",
                                    "Change to Root Group", "-", "New Group"}));
    menu->hide();
}

// On an empty vault New Root Group adds nothing. New Group makes group 1 at root, named "New
// Group", and selects it.
TEST_F(AddLinkDialog, NewGroupOnAnEmptyVaultMakesARootGroupAndNewRootGroupDoesNothing) {
    open();
    dialog->mnunewrg_Click();
    EXPECT_TRUE(StoredGroups(db).isEmpty());
    rightPress();
    child<QMenu>("mnugroup")->hide();
    dialog->mnunewg_Click();
    EXPECT_EQ(StoredGroups(db), QList<StoredGroup>({{1, 0, "New Group"}}));
    EXPECT_EQ(selectedText(), QStringLiteral("New Group"));
}

// Worked run: with B current, New Group twice adds groups 3 and 4 under B, then New Root Group
// adds 5 at root. The selection ends on the third top-level row, the newest root group.
TEST_F(AddLinkDialog, NewGroupsGoUnderTheCurrentGroupOrTheRootAndTheLastOfTheirNameIsSelected) {
    RawGroup(db, 1, 0, QStringLiteral("A"));
    RawGroup(db, 2, 0, QStringLiteral("B"));
    open();
    click(node(QStringLiteral("B")));
    rightPress();
    dialog->mnunewg_Click();
    // Clicking B again makes it current for the second New Group.
    click(node(QStringLiteral("B")));
    rightPress();
    dialog->mnunewg_Click();
    dialog->mnunewrg_Click();
    EXPECT_EQ(StoredGroups(db), QList<StoredGroup>({{1, 0, "A"},
                                                    {2, 0, "B"},
                                                    {3, 2, "New Group"},
                                                    {4, 2, "New Group"},
                                                    {5, 0, "New Group"}}));
    EXPECT_EQ(treeLines(),
              QStringList({"0:A", "0:B", "1:New Group", "1:New Group", "0:New Group"}));
    EXPECT_EQ(tree()->selectedItems().value(0), tree()->topLevelItem(2));
}

// A selection made by the program does not enable Confirm, and only a click does. Once on, Confirm
// stays on through the reload that New Root Group triggers.
TEST_F(AddLinkDialog, ConfirmStaysDisabledUntilAGroupIsClickedAndStaysOnAfterReloads) {
    RawGroup(db, 1, 0, QStringLiteral("A"));
    open();
    dialog->mnunewrg_Click(); // selects "New Group" by program
    EXPECT_FALSE(confirm()->isEnabled());
    click(node(QStringLiteral("A")));
    EXPECT_TRUE(confirm()->isEnabled());
    dialog->mnunewrg_Click();
    EXPECT_TRUE(confirm()->isEnabled());
}

// Escape ends the edit without storing anything. Return stores the text exactly, blanks included,
// while the reloaded tree shows it trimmed.
TEST_F(AddLinkDialog, RenameStoresTheTextAsTypedAndACancelledEditStoresNothing) {
    RawGroup(db, 1, 0, QStringLiteral("Old"));
    open();
    click(node(QStringLiteral("Old")));
    dialog->mnureng_Click();
    // mnureng_Click opens an inline editor, a QLineEdit that is a child of the tree's viewport.
    auto* editor = tree()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("  Escaped"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents(); // the view ends the edit from its event queue
    EXPECT_EQ(StoredGroups(db), QList<StoredGroup>({{1, 0, "Old"}}));

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor
    dialog->mnureng_Click();
    editor = tree()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("  New name "));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(StoredGroups(db), QList<StoredGroup>({{1, 0, "  New name "}}));
    open();
    EXPECT_EQ(treeLines(), QStringList{"0:New name"});
}

// The selected group's parent becomes 0 and the tree reloads. On a group that is already at root
// the row stays as it was.
TEST_F(AddLinkDialog, ChangeToRootGroupMovesTheSelectedGroupUpAndReloads) {
    RawGroup(db, 1, 0, QStringLiteral("A"));
    RawGroup(db, 2, 1, QStringLiteral("B"));
    open();
    click(node(QStringLiteral("B")));
    dialog->mnuchgrg_Click();
    EXPECT_EQ(StoredGroups(db), QList<StoredGroup>({{1, 0, "A"}, {2, 0, "B"}}));
    EXPECT_EQ(treeLines(), QStringList({"0:A", "0:B"}));
    click(node(QStringLiteral("A"))); // already a root group: rewritten as one, reloaded
    dialog->mnuchgrg_Click();
    EXPECT_EQ(StoredGroups(db), QList<StoredGroup>({{1, 0, "A"}, {2, 0, "B"}}));
}

// A group with an item in tabmx is refused with a message, and its row stays.
TEST_F(AddLinkDialog, AGroupThatHoldsItemsIsNotDeleted) {
    RawGroup(db, 1, 0, QStringLiteral("Full"));
    RawItem(db, 1);
    open();
    click(node(QStringLiteral("Full")));
    rightPress();
    child<QMenu>("mnugroup")->hide();
    dialog->mnudelg_Click();
    EXPECT_EQ(ui.messages, QStringList{"This Group has included Items,Can't delete..."});
    EXPECT_EQ(StoredGroups(db).size(), 1);
}

// Tree: A holds A1 and A2, and B sits at root. Selection moves to the previous sibling, else the
// parent, else the next sibling. So A2 gives A1, A1 gives its parent A, A gives the next sibling
// B, and B gives A.
TEST_F(AddLinkDialog, DeletingSelectsThePreviousSiblingElseTheParentElseTheNextSibling) {
    const struct {
        const char* deleted;
        const char* selected;
    } cases[] = {{"A2", "A1"}, {"A1", "A"}, {"A", "B"}, {"B", "A"}};
    for (const auto& c : cases) {
        TempVault fresh;
        vault::Connection d = fresh.open();
        RawGroup(d, 1, 0, QStringLiteral("A"));
        RawGroup(d, 2, 0, QStringLiteral("B"));
        RawGroup(d, 3, 1, QStringLiteral("A1"));
        RawGroup(d, 4, 1, QStringLiteral("A2"));
        // Each case builds its own vault and dialog, so every deletion starts from the same four
        // groups.
        dialog = std::make_unique<frmMain>(fresh.path(), ui);
        dialog->load();
        dialog->show();
        click(node(QLatin1String(c.deleted)));
        rightPress();
        child<QMenu>("mnugroup")->hide();
        dialog->mnudelg_Click();
        EXPECT_EQ(node(QLatin1String(c.deleted)), nullptr) << c.deleted;
        EXPECT_EQ(selectedText(), QLatin1String(c.selected)) << c.deleted;
    }
}

// Deleting Middle lifts Leaf to Top (parent 1). Leaf's item stays, and only Middle's row is
// removed.
TEST_F(AddLinkDialog, DeletingAGroupWithChildGroupsLiftsThemToItsParent) {
    RawGroup(db, 1, 0, QStringLiteral("Top"));
    RawGroup(db, 2, 1, QStringLiteral("Middle"));
    RawGroup(db, 3, 2, QStringLiteral("Leaf"));
    RawItem(db, 3);
    open();
    click(node(QStringLiteral("Middle")));
    rightPress();
    child<QMenu>("mnugroup")->hide();
    dialog->mnudelg_Click();
    EXPECT_EQ(StoredGroups(db), QList<StoredGroup>({{1, 0, "Top"}, {3, 1, "Leaf"}}));
    EXPECT_EQ(treeLines(), QStringList({"0:Top", "1:Leaf"}));
    EXPECT_EQ(StoredItems(db).size(), 1);
}

// LANGUAGE in row 1 of tabsys is read when the dialog loads. With 200 the title, captions, group
// menu and password message all change. With 0 the next open shows the default texts again.
TEST_F(AddLinkDialog, TheStoredLanguageLocalisesCaptionsTitleMenuAndMessages) {
    RawGroup(db, 1, 0, QStringLiteral("G"));
    ASSERT_TRUE(vault::UpdateField(QStringLiteral("LANGUAGE"), QStringLiteral(" 200"),
                                   QStringLiteral("tabsys"), QStringLiteral("ID=1"), db));
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Se joint au système de Orvik dedans"));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("URL"));
    EXPECT_EQ(child<QAbstractButton>("chameleonButton1")->text(), QStringLiteral("Confirmez"));
    EXPECT_EQ(child<QAbstractButton>("chameleonButton2")->text(), QStringLiteral("Annulation"));
    EXPECT_EQ(child<QMenu>("mnugroup")->actions().last()->text(),
              QStringLiteral("Augmente le nouveau groupe"));
    click(node(QStringLiteral("G")));
    type("TextPWD", QStringLiteral("x"));
    dialog->chameleonButton1_Click();
    EXPECT_EQ(ui.messages, QStringList{"L'entrée de mot de passe a l'erreur"});

    ASSERT_TRUE(vault::UpdateField(QStringLiteral("LANGUAGE"), QStringLiteral(" 0"),
                                   QStringLiteral("tabsys"), QStringLiteral("ID=1"), db));
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Url into Orvik System"));
    // A caption wider than its designed label grows instead of being cut off.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        // Only labels with a tag property are checked. Each must be at least as wide as its size
        // hint, so its caption shows whole.
        if (!label->property("tag").toString().isEmpty()) {
            EXPECT_GE(label->width(), label->sizeHint().width())
                << label->objectName().toStdString();
        }
    }
    for (auto [name, caption] :
         {std::pair{"Label3", "Add To..."}, std::pair{"Label1", "Description"},
          std::pair{"Label6", "User ID"}, std::pair{"Label7", "Password"},
          std::pair{"Label8", "Passowrd Check"}, std::pair{"Label4", "Memo"}})
        EXPECT_EQ(child<QLabel>(name)->text(), QLatin1String(caption));
}

// The vault file does not exist in the temporary folder, so load throws VaultError.
TEST_F(AddLinkDialog, LoadingAVaultThatCannotBeOpenedFails) {
    frmMain broken(tv.folder() + QStringLiteral("/missing.ovk"), ui);
    EXPECT_THROW(broken.load(), vault::VaultError);
}

// In every language each caption of the dialog shows whole (or, where nothing else helps,
// elided with its whole text in the tool tip).
TEST_F(AddLinkDialog, NoCaptionIsCutInAnyLanguage) {
    // Six language bases are tried. Each clipped caption is recorded with its base, so one failure
    // message lists them all.
    QStringList clipped;
    for (const int base : {0, 100, 200, 300, 400, 500}) {
        ASSERT_TRUE(vault::UpdateField(QStringLiteral("LANGUAGE"), QStringLiteral(" %1").arg(base),
                                       QStringLiteral("tabsys"), QStringLiteral("ID=1"), db));
        open();
        // Handles pending events from showing before the captions are measured.
        QCoreApplication::processEvents();
        for (const QString& c : widgets::ClippedCaptions(dialog.get()))
            clipped << QStringLiteral("%1: %2").arg(base).arg(c);
        dialog->close();
    }
    // Reset to 0 so the value left by the language loop does not reach later tests.
    lang::LanguageBase = 0;
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
}
