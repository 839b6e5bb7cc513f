#include "tests/app/AppFixture.h"

#include "app/tools/FavoriteTree.h"

#include "app/GroupTreeView.h"
#include "app/ItemEditor.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class Tree : public WindowTest {
protected:
    // Home(2, open) > Bank(3) > Deep(5, open, one item); Home > zoo(4, open, no items of its
    // own) > Attic(6, open, no items); Work(1) with one item.
    void fixture() {
        vf.group(1, 0, QStringLiteral("Work"));
        vf.group(2, 0, QStringLiteral("Home"));
        vf.group(3, 2, QStringLiteral("Bank"));
        vf.group(4, 2, QStringLiteral("zoo"), true);
        vf.group(5, 3, QStringLiteral("Deep"), true);
        vf.group(6, 4, QStringLiteral("Attic"), true);
        deepItem = vf.item(5, QStringLiteral("deep item"));
        workItem = vf.item(1, QStringLiteral("work item"));
    }
    void pressOn(const QString& text, Qt::MouseButton button) {
        QTreeWidgetItem* n = node(text);
        ASSERT_NE(n, nullptr);
        const QPoint at = w->TreeView1()->visualItemRect(n).center();
        QTest::mousePress(w->TreeView1()->viewport(), button, {}, at);
        QTest::mouseRelease(w->TreeView1()->viewport(), button, {}, at);
    }
    void trigger(lang::GroupEntry entry) { w->groupMenu()[entry]->trigger(); }

    qint64 deepItem = 0;
    qint64 workItem = 0;
};

} // namespace

TEST_F(Tree, LoadShowsDepthFirstOrderAndOpensOnlyAncestorsOfShownItems) {
    fixture();
    login();
    EXPECT_EQ(treeTexts(), (QStringList{"Home", "  Bank", "    Deep", "      deep item", "  zoo",
                                        "    Attic", "Work", "  work item"}));
    EXPECT_EQ(w->state().Linkid, QStringLiteral("2")); // the first root group
    // Deep's item opens Deep, Bank and Home; zoo and Attic are flagged open but hold no items.
    for (const char* open : {"Home", "Bank", "Deep"})
        EXPECT_TRUE(node(QLatin1String(open))->isExpanded()) << open;
    for (const char* closed : {"zoo", "Attic", "Work"})
        EXPECT_FALSE(node(QLatin1String(closed))->isExpanded()) << closed;
    // The opening the load did is not written back.
    EXPECT_EQ(vf.groupField(2, QStringLiteral("IFEXPEND")), QStringLiteral("false"));
    EXPECT_EQ(vf.groupField(3, QStringLiteral("IFEXPEND")), QStringLiteral("false"));
    // Tags and pictures
    QTreeWidgetItem* deep = node(QStringLiteral("Deep"));
    EXPECT_EQ(tessel::GroupTreeView::tag(deep), QStringLiteral("M5"));
    EXPECT_EQ(tessel::GroupTreeView::key(deep), QStringLiteral("M5"));
    EXPECT_EQ(tessel::GroupTreeView::key(node(QStringLiteral("work item"))),
              QLatin1Char('X') + QString::number(workItem));
    EXPECT_EQ(tessel::GroupTreeView::tag(node(QStringLiteral("work item"))),
              QString::number(workItem));
    EXPECT_FALSE(deep->icon(0).isNull());
}

TEST_F(Tree, UserExpandAndCollapseAreWritten) {
    fixture();
    login();
    node(QStringLiteral("Work"))->setExpanded(true);
    EXPECT_EQ(vf.groupField(1, QStringLiteral("IFEXPEND")), QStringLiteral("true"));
    node(QStringLiteral("Home"))->setExpanded(false);
    EXPECT_EQ(vf.groupField(2, QStringLiteral("IFEXPEND")), QStringLiteral("false"));
    node(QStringLiteral("Deep"))->setExpanded(false);
    EXPECT_EQ(vf.groupField(5, QStringLiteral("IFEXPEND")), QStringLiteral("false"));
    // After a reload Work opens with its item, Deep stays shut.
    w->LoadSession();
    EXPECT_TRUE(node(QStringLiteral("Work"))->isExpanded());
    EXPECT_FALSE(node(QStringLiteral("Deep"))->isExpanded());
}

TEST_F(Tree, GroupMenuHasEveryEntryInOrder) {
    openWindow();
    QStringList names;
    for (QAction* a : w->mnugroup()->actions())
        names << (a->isSeparator() ? QStringLiteral("|") : QString()) + a->objectName();
    EXPECT_EQ(names, (QStringList{"mnureng", "mnudelg", "|mungstep", "mnunewrg", "mnuchgrg",
                                  "|mungstep9", "mnunewg", "|mungstep2", "mnuadditem", "|mungstep4",
                                  "mnufav", "|mungstep10", "mnurefresh"}));
    EXPECT_EQ(w->mnugroup()->objectName(), QStringLiteral("mnugroup"));
    EXPECT_EQ(w->groupMenu()[lang::GroupEntry::Import]->text(),
              QStringLiteral("Import From IE Favorite"));
}

TEST_F(Tree, EmptyVaultPressOpensTheMenuAndOnlyNewGroupActs) {
    login();
    QTest::mousePress(w->TreeView1()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(menus, 1);
    QTest::mousePress(w->TreeView1()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(menus, 2);
    int imports = 0;
    w->setImportHandler([&] { ++imports; });
    using E = lang::GroupEntry;
    for (E inert : {E::NewRoot, E::Rename, E::Delete, E::ToRoot, E::Refresh, E::Import, E::AddItem})
        trigger(inert);
    EXPECT_EQ(imports, 0);
    EXPECT_EQ(w->TreeView1()->nodeCount(), 0);
    EXPECT_TRUE(ui.messages.isEmpty());

    trigger(lang::GroupEntry::New);
    EXPECT_EQ(treeTexts(), QStringList{"New Group"});
    EXPECT_EQ(selectedText(), QStringLiteral("New Group"));
    EXPECT_EQ(vf.groupField(1, QStringLiteral("PID")), QStringLiteral("0"));
}

TEST_F(Tree, RightPressOnASelectedGroupOpensTheMenuForThatGroup) {
    fixture();
    login();
    pressOn(QStringLiteral("Bank"), Qt::LeftButton); // selects
    EXPECT_EQ(selectedText(), QStringLiteral("Bank"));
    const int before = menus;
    pressOn(QStringLiteral("Work"), Qt::RightButton); // acts on Bank, the selected group
    EXPECT_EQ(menus, before + 1);
    EXPECT_EQ(w->state().Linkid, QStringLiteral("3"));
    EXPECT_EQ(w->state().locatetoselectstring, QStringLiteral("Bank"));
    EXPECT_EQ(selectedText(), QStringLiteral("Bank"));

    // With an item selected a right press only selects the node under the pointer.
    w->TreeView1()->setCurrentItem(node(QStringLiteral("work item")));
    pressOn(QStringLiteral("Work"), Qt::RightButton);
    EXPECT_EQ(menus, before + 1);
    EXPECT_EQ(selectedText(), QStringLiteral("Work"));
}

// Right after a login nothing is selected: a press on a node selects it (an expand arrow
// included), a press on empty space opens the group menu.
TEST_F(Tree, WithNothingSelectedAPressOnANodeSelectsIt) {
    fixture();
    login();
    ASSERT_EQ(selectedText(), QStringLiteral("<none>"));
    pressOn(QStringLiteral("Work"), Qt::LeftButton);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(selectedText(), QStringLiteral("Work"));

    w->TreeView1()->clearSelection();
    pressOn(QStringLiteral("zoo"), Qt::RightButton);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(selectedText(), QStringLiteral("zoo"));

    w->TreeView1()->clearSelection();
    const QPoint below(20, w->TreeView1()->viewport()->height() - 5);
    ASSERT_EQ(w->TreeView1()->itemAt(below), nullptr);
    QTest::mousePress(w->TreeView1()->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(menus, 1);
}

TEST_F(Tree, NewGroupsGoUnderThePressedGroupOrAtTheRoot) {
    fixture();
    login();
    w->ShowGroupMenu({}, node(QStringLiteral("Work")));
    trigger(lang::GroupEntry::New);
    EXPECT_TRUE(treeTexts().contains(QStringLiteral("  New Group")));
    EXPECT_EQ(selectedText(), QStringLiteral("New Group"));
    EXPECT_EQ(node(QStringLiteral("New Group"))->parent()->text(0), QStringLiteral("Work"));
    trigger(lang::GroupEntry::NewRoot);
    // Two groups of one name: both shown, the last in tree order selected.
    const QStringList texts = treeTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("New Group")));
    EXPECT_EQ(selectedText(), QStringLiteral("New Group"));
    EXPECT_EQ(w->TreeView1()->selectedNode()->parent()->text(0), QStringLiteral("Work"));
}

TEST_F(Tree, DropMovesItemsAndGroupsButNeverIntoTheirOwnSubtree) {
    fixture();
    login();
    // An item onto another group: moved, shown there and selected.
    w->DropNode(node(QStringLiteral("work item")), node(QStringLiteral("Bank")));
    EXPECT_EQ(vf.itemGroup(workItem), 3);
    EXPECT_EQ(node(QStringLiteral("work item"))->parent()->text(0), QStringLiteral("Bank"));
    EXPECT_EQ(selectedText(), QStringLiteral("work item"));

    const QStringList before = treeTexts();
    const struct {
        const char* source;
        const char* target;
    } refused[] = {{"Home", "Home"}, {"Home", "Deep"}, {"Bank", "deep item"}, {"Bank", "Deep"}};
    for (const auto& r : refused) {
        w->DropNode(node(QLatin1String(r.source)), node(QLatin1String(r.target)));
        EXPECT_EQ(treeTexts(), before) << r.source << " onto " << r.target;
    }
    w->DropNode(node(QStringLiteral("Bank")), nullptr); // empty space
    EXPECT_EQ(treeTexts(), before);
    EXPECT_EQ(vf.groupField(2, QStringLiteral("PID")), QStringLiteral("0"));
    EXPECT_EQ(vf.groupField(3, QStringLiteral("PID")), QStringLiteral("2"));

    // A group under another group.
    w->DropNode(node(QStringLiteral("Bank")), node(QStringLiteral("Work")));
    EXPECT_EQ(vf.groupField(3, QStringLiteral("PID")), QStringLiteral("1"));
    EXPECT_EQ(node(QStringLiteral("Bank"))->parent()->text(0), QStringLiteral("Work"));
    EXPECT_EQ(selectedText(), QStringLiteral("Bank"));
}

TEST_F(Tree, DeleteGroupSelectsItsNeighbourAndRefusesWhileItHoldsItems) {
    vf.group(1, 0, QStringLiteral("A"));
    vf.group(2, 0, QStringLiteral("B"));
    vf.group(3, 0, QStringLiteral("C"));
    vf.group(4, 2, QStringLiteral("B1"));
    vf.group(5, 2, QStringLiteral("B2"));
    vf.item(3, QStringLiteral("c item"));
    login();
    const struct {
        const char* group;
        const char* selectedAfter;
    } cases[] = {
        {"B2", "B1"}, // previous sibling
        {"B1", "B"},  // first child: its parent
        {"A", "B"},   // first root group: the next one
    };
    for (const auto& c : cases) {
        w->TreeView1()->setCurrentItem(node(QLatin1String(c.group)));
        w->ShowGroupMenu({}, node(QLatin1String(c.group)));
        trigger(lang::GroupEntry::Delete);
        EXPECT_EQ(node(QLatin1String(c.group)), nullptr) << c.group;
        EXPECT_EQ(selectedText(), QLatin1String(c.selectedAfter)) << c.group;
    }
    // C still holds an item.
    w->TreeView1()->setCurrentItem(node(QStringLiteral("C")));
    w->ShowGroupMenu({}, node(QStringLiteral("C")));
    trigger(lang::GroupEntry::Delete);
    EXPECT_EQ(ui.messages, QStringList{"This Group has included Items,Can't delete..."});
    EXPECT_NE(node(QStringLiteral("C")), nullptr);
}

TEST_F(Tree, DeletingAGroupWithChildGroupsLiftsThemInsteadOfLosingThem) {
    fixture();
    login();
    // zoo holds no items of its own but the group Attic. The user is asked first, told that the
    // sub-groups move up; a No keeps everything.
    w->TreeView1()->setCurrentItem(node(QStringLiteral("zoo")));
    w->ShowGroupMenu({}, node(QStringLiteral("zoo")));
    ui.answers = {false};
    trigger(lang::GroupEntry::Delete);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("\"zoo\""))) << ui.messages[0].toStdString();
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("up one level")))
        << ui.messages[0].toStdString();
    EXPECT_NE(node(QStringLiteral("zoo")), nullptr);
    EXPECT_EQ(vf.groupField(6, QStringLiteral("PID")), QStringLiteral("4"));

    ui.answers = {true};
    trigger(lang::GroupEntry::Delete);
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(node(QStringLiteral("zoo")), nullptr);
    ASSERT_NE(node(QStringLiteral("Attic")), nullptr);
    EXPECT_EQ(node(QStringLiteral("Attic"))->parent()->text(0), QStringLiteral("Home"));
    EXPECT_EQ(vf.groupField(6, QStringLiteral("PID")), QStringLiteral("2"));
    EXPECT_EQ(selectedText(), QStringLiteral("Bank")); // zoo's previous sibling
}

TEST_F(Tree, ChangeToRootGroupAndRefresh) {
    fixture();
    login();
    w->TreeView1()->setCurrentItem(node(QStringLiteral("Deep")));
    trigger(lang::GroupEntry::ToRoot);
    EXPECT_EQ(vf.groupField(5, QStringLiteral("PID")), QStringLiteral("0"));
    EXPECT_EQ(node(QStringLiteral("Deep"))->parent(), nullptr);
    EXPECT_EQ(selectedText(), QStringLiteral("<none>"));

    // Refresh shows what another program wrote, and selects the remembered node again.
    vf.group(9, 0, QStringLiteral("From the browser"));
    w->state().locatetoselectstring = QStringLiteral("Attic");
    trigger(lang::GroupEntry::Refresh);
    EXPECT_NE(node(QStringLiteral("From the browser")), nullptr);
    EXPECT_EQ(selectedText(), QStringLiteral("Attic"));
    EXPECT_TRUE(node(QStringLiteral("zoo"))->isExpanded()); // made visible
}

TEST_F(Tree, ImportRunsTheDialogThenRebuilds) {
    fixture();
    login();
    int imports = 0;
    w->setImportHandler([&] {
        ++imports;
        vf.group(9, 0, QStringLiteral("Imported"));
    });
    trigger(lang::GroupEntry::Import);
    EXPECT_EQ(imports, 1);
    EXPECT_NE(node(QStringLiteral("Imported")), nullptr);
}

TEST_F(Tree, RenameWritesOnCommitAndNothingOnCancel) {
    fixture();
    login();
    const struct {
        Qt::Key finish;
        const char* stored;
        const char* shown;
    } cases[] = {{Qt::Key_Escape, "Bank", "Bank"}, {Qt::Key_Return, "  Savings", "Savings"}};
    for (const auto& c : cases) {
        w->TreeView1()->setCurrentItem(node(QStringLiteral("Bank")));
        trigger(lang::GroupEntry::Rename);
        auto* editor = w->TreeView1()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("  Savings"));
        QTest::keyClick(editor, c.finish);
        QCoreApplication::processEvents(); // the view commits a finished edit from its queue
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(vf.groupField(3, QStringLiteral("DESCRIPT")), QLatin1String(c.stored));
        w->LoadSession();
        EXPECT_NE(node(QLatin1String(c.shown)), nullptr) << c.shown;
    }
}

// A cancelled rename leaves nothing pending: a later change of the node that the user did not
// type (here, by the program) is not taken for the name.
TEST_F(Tree, ACancelledRenameLeavesNoRenamePending) {
    fixture();
    login();
    w->TreeView1()->setCurrentItem(node(QStringLiteral("Bank")));
    trigger(lang::GroupEntry::Rename);
    auto* editor = w->TreeView1()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Typed"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    node(QStringLiteral("Bank"))->setText(0, QStringLiteral("Never typed"));
    EXPECT_EQ(vf.groupField(3, QStringLiteral("DESCRIPT")), QLatin1String("Bank"));
}

// The floating search button is no editor of the tree: keys and focus changes on it leave the
// tree's editing alone (the view used to warn of an editor that is not its own).
TEST_F(Tree, TheSearchButtonsKeysAndFocusAreNotTakenForAnEditorsEnd) {
    fixture();
    login();
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    QWidget* button = w->Toolsearch();
    for (const int key : {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &press);
    }
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(button, &out);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.filter(QStringLiteral("does not belong to this view")).isEmpty())
        << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Tree, ImportEntryOpensTheFavouritesDialogModally) {
    QTemporaryDir favourites;
    qputenv(tessel::kFavoritesEnvironmentVariable, favourites.path().toLocal8Bit());
    fixture();
    login();
    QString seen;
    QTimer poll;
    QElapsedTimer limit;
    limit.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen = modal->objectName();
            static_cast<QDialog*>(modal)->reject();
        } else if (limit.elapsed() > 10000) {
            poll.stop(); // the test fails below instead of hanging
        }
    });
    poll.start(20);
    vf.group(9, 0, QStringLiteral("Written meanwhile"));
    trigger(lang::GroupEntry::Import);
    poll.stop();
    EXPECT_EQ(seen, QStringLiteral("selectfromfav"));
    EXPECT_NE(node(QStringLiteral("Written meanwhile")), nullptr); // rebuilt after it closed
    qunsetenv(tessel::kFavoritesEnvironmentVariable);
}

namespace {

// Lets the data that the tree builds for a dragged node enter the tree, move over `target` and
// drop there, as the window system delivers a drag; answers whether the drop was taken.
bool dragOnto(tessel::GroupTreeView* tree, QMimeData* data, QTreeWidgetItem* target) {
    tree->expandAll();
    const QPoint at = tree->visualItemRect(target).center();
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(tree->viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(tree->viewport(), &drop);
    return enter.isAccepted() && move.isAccepted() && drop.isAccepted();
}

} // namespace

TEST_F(Tree, DraggedNodeCarriesDataThatADropOnAGroupMoves) {
    fixture();
    login();
    tessel::GroupTreeView* tree = w->TreeView1();
    const auto dataFor = [&](const char* text) {
        QTreeWidgetItem* n = node(QLatin1String(text));
        return std::unique_ptr<QMimeData>(n ? tree->mimeData({n}) : nullptr);
    };

    // An item onto another group, then a group under another group.
    std::unique_ptr<QMimeData> data = dataFor("work item");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(dragOnto(tree, data.get(), node(QStringLiteral("Bank"))));
    EXPECT_EQ(vf.itemGroup(workItem), 3);
    EXPECT_EQ(node(QStringLiteral("work item"))->parent()->text(0), QStringLiteral("Bank"));
    EXPECT_EQ(selectedText(), QStringLiteral("work item"));

    data = dataFor("Bank");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(dragOnto(tree, data.get(), node(QStringLiteral("Work"))));
    EXPECT_EQ(vf.groupField(3, QStringLiteral("PID")), QStringLiteral("1"));
    EXPECT_EQ(node(QStringLiteral("Bank"))->parent()->text(0), QStringLiteral("Work"));

    // Refused: a group into its own subtree, anything onto an item.
    const QStringList before = treeTexts();
    const struct {
        const char* source;
        const char* target;
    } refused[] = {{"Work", "Deep"}, {"Home", "deep item"}, {"work item", "deep item"}};
    for (const auto& r : refused) {
        data = dataFor(r.source);
        ASSERT_NE(data, nullptr) << r.source;
        dragOnto(tree, data.get(), node(QLatin1String(r.target)));
        EXPECT_EQ(treeTexts(), before) << r.source << " onto " << r.target;
    }
    EXPECT_EQ(vf.groupField(1, QStringLiteral("PID")), QStringLiteral("0"));

    // Data that names a node of another tree (another window or program) is not taken.
    tessel::GroupTreeView other;
    auto* stranger = new QTreeWidgetItem;
    stranger->setData(0, tessel::GroupTreeView::kTagRole, QStringLiteral("M2"));
    other.addTopLevelItem(stranger);
    std::unique_ptr<QMimeData> foreign(other.mimeData({stranger}));
    ASSERT_NE(foreign, nullptr);
    EXPECT_FALSE(dragOnto(tree, foreign.get(), node(QStringLiteral("Work"))));
    EXPECT_EQ(vf.groupField(2, QStringLiteral("PID")), QStringLiteral("0"));
}

// The search button floats over the tree's top-right corner; the rows under it end before it.
TEST_F(Tree, NoRowTextRunsUnderTheSearchButton) {
    vf.group(1, 0,
             QStringLiteral("Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"));
    vf.group(2, 0,
             QStringLiteral("Xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"));
    login();
    tessel::GroupTreeView* tree = w->TreeView1();
    tree->setCurrentItem(nullptr);
    tree->clearSelection();
    QWidget* viewport = tree->viewport();
    const QRect button(viewport->mapFrom(w.get(), w->Toolsearch()->geometry().topLeft()),
                       w->Toolsearch()->size());
    ASSERT_TRUE(tree->visualItemRect(tree->topLevelItem(0)).intersects(button))
        << "the button is expected over the first row";
    const QImage shot = viewport->grab().toImage();
    const QRect covered = button.intersected(viewport->rect());
    const QRgb background = tree->palette().color(QPalette::Base).rgb();
    int inked = 0;
    for (int y = covered.top(); y <= covered.bottom(); ++y)
        for (int x = covered.left(); x <= covered.right(); ++x)
            if (shot.pixel(x, y) != background)
                ++inked;
    EXPECT_EQ(inked, 0) << "pixels of row text under the search button";
}
