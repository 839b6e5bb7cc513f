/*
 * Drives the search dialog through its child widgets, found by object name, against a temporary
 * vault and a tree list that each test may change between searches. Members are built in
 * declaration order: the application object, then the vault and its connection, the scripted
 * dialogs that record messages, and last the form. The form reads node texts through a lambda over
 * tree and hands each picked result to a lambda that appends it to selected. Searches run
 * synchronously through RunSearch or through key and mouse events, so results are read from the
 * list view's model as soon as the call returns.
 */
#include "tests/common/TestApplication.h"

#include "app/tools/search.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/databasefunc.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QToolBar>

#include "widgets/Pictures.h"

#include <gtest/gtest.h>

using namespace tessel;

namespace {

class SearchDialog : public ::testing::Test {
protected:
    // The form is declared last, so this object exists before any of its widgets are made; a
    // widget made with no application object in place aborts the program.
    QApplication& app = TestApp(); // before the form below
    TempVault tv;
    vault::Connection db = tv.open();
    ScriptedDialogs ui;
    QStringList tree = {QStringLiteral("Mail"), QStringLiteral("Bank"), QStringLiteral("Shop"),
                        QStringLiteral("Bank")};
    QStringList selected;
    // The node texts come from a lambda, so changing tree later changes what the next search or
    // result click sees without rebuilding the form.
    search form{vault::Items::Open(db), ui, NodeTexts::FromList([this] { return tree; }),
                [this](const QString& t) { selected << t; }};

    // Collects the first column of every row of the result list, in display order.
    QStringList results() {
        QStringList out;
        const QAbstractItemModel* list =
            form.findChild<QListView*>(QStringLiteral("list1"))->model();
        for (int row = 0; row < list->rowCount(); ++row)
            out << list->index(row, 0).data().toString();
        return out;
    }
    QLineEdit* key() { return form.findChild<QLineEdit*>(QStringLiteral("Textkey")); }
};

} // namespace

TEST_F(SearchDialog, DescriptionsAreSearchedInTreeOrderAndANewSearchClearsTheOld) {
    EXPECT_TRUE(form.findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
    key()->setText(QStringLiteral("an"));
    form.RunSearch();
    // Only the two Bank entries contain "an", so the same text is listed twice, in tree order; a
    // search this short never shows the progress bar.
    EXPECT_EQ(results(), (QStringList{"Bank", "Bank"}));
    EXPECT_FALSE(form.findChild<QProgressBar*>(QStringLiteral("PB1"))->isVisible());
    key()->setText(QStringLiteral("M"));
    form.RunSearch();
    EXPECT_EQ(results(), QStringList{"Mail"});
    // Searching an emptied tree must still clear the one result left by the search before.
    tree.clear();
    form.RunSearch(); // an empty tree ends normally with nothing listed
    EXPECT_TRUE(results().isEmpty());
}

TEST_F(SearchDialog, AnyFieldSearchesTheItemsAndEnterStartsIt) {
    // The key is stored only in a field other than the description, so the Any option must be
    // chosen for this item to be found.
    vault::SaveItem(QStringLiteral("add"),
                    {QStringLiteral("Bank"), {}, {}, QStringLiteral("hidden"), {}}, {},
                    QStringLiteral("1"), db, ui);
    form.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
    key()->setText(QStringLiteral("hidden"));
    // Return in the key box starts the search, so no RunSearch call is needed.
    QTest::keyClick(key(), Qt::Key_Return);
    EXPECT_EQ(results(), QStringList{"Bank"});
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(SearchDialog, AClosedVaultIsReportedNotThrown) {
    form.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
    // With the connection closed the field search fails; the dialog must turn that into one
    // message and an empty list instead of letting it escape RunSearch.
    db.close();
    form.RunSearch();
    EXPECT_TRUE(results().isEmpty());
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(SearchDialog, AClickOnAResultSelectsItsNodesAndAStaleLineNothing) {
    key()->setText(QStringLiteral("Bank"));
    form.RunSearch();
    auto* list = form.findChild<QListView*>(QStringLiteral("list1"));
    form.show();
    ASSERT_EQ(list->model()->rowCount(), 2);
    // Clicks the second row; one click hands its text to the selection callback once.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(selected, QStringList{"Bank"});
    // After the rename, the Bank line matches no node, so GoToResult must leave selected as it
    // was.
    tree = {QStringLiteral("Renamed")};
    form.GoToResult(QStringLiteral("Bank"));
    EXPECT_EQ(selected, QStringList{"Bank"});
}

TEST_F(SearchDialog, IsModelessOnTopAndLocalised) {
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(form.parentWidget(), nullptr);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Search Form"));
    EXPECT_EQ(form.findChild<QRadioButton*>(QStringLiteral("Option2"))->text(),
              QStringLiteral("Any"));
    const QList<QAction*> tools = form.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions();
    ASSERT_EQ(tools.size(), 2);
    EXPECT_EQ(tools[0]->toolTip(), QStringLiteral("Search"));
    EXPECT_EQ(tools[1]->toolTip(), QStringLiteral("Return"));
}

// A search that lasts shows its bar moving while it walks, and none once it is done; the results
// of a quick search never show it at all (the fixture's tests above).
TEST_F(SearchDialog, ASlowWalkShowsTheBarMovingAndHidesItAtTheEnd) {
    // Bar state recorded just before each node is visited.
    struct Seen {
        bool visible;
        int value;
        int maximum;
    };
    QList<Seen> seen;
    auto* bar = form.findChild<QProgressBar*>(QStringLiteral("PB1"));
    const QStringList slow = {QStringLiteral("a1"), QStringLiteral("b2"), QStringLiteral("a3"),
                              QStringLiteral("b4")};
    NodeTexts nodes;
    nodes.count = [&] { return int(slow.size()); };
    nodes.forEach = [&](const std::function<void(const QString&)>& visit) {
        for (const QString& text : slow) {
            seen << Seen{bar->isVisible(), bar->value(), bar->maximum()};
            QThread::msleep(50); // each node takes longer than a frame
            visit(text);
        }
    };
    // A second form with its own slow node source, on the same vault and dialogs.
    search slowForm{vault::Items::Open(db), ui, nodes, [](const QString&) {}};
    // The forEach lambda captured bar by reference, so pointing it at this form's bar makes the
    // recorded states come from slowForm and not from the fixture's form.
    bar = slowForm.findChild<QProgressBar*>(QStringLiteral("PB1"));
    slowForm.show();
    slowForm.findChild<QLineEdit*>(QStringLiteral("Textkey"))->setText(QStringLiteral("a"));
    slowForm.RunSearch();
    // Nothing is shown before the first node; before node i, for i from 1 to 3, the bar reads i of
    // 4, the count of nodes already visited against nodes.count.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_FALSE(seen[0].visible);
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(seen[i].visible) << i;
        EXPECT_EQ(seen[i].value, i) << i;
        EXPECT_EQ(seen[i].maximum, 4) << i;
    }
    // Once the walk ends, the bar is hidden and reset to zero.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->value(), 0);
    const QAbstractItemModel* list =
        slowForm.findChild<QListView*>(QStringLiteral("list1"))->model();
    ASSERT_EQ(list->rowCount(), 2);
    // "a" matches a1 and a3, listed in walk order.
    EXPECT_EQ(list->index(1, 0).data().toString(), QStringLiteral("a3"));
}

TEST_F(SearchDialog, ShowsTheProgramsIcon) {
    EXPECT_EQ(form.windowIcon().pixmap(32).toImage(),
              widgets::pictures::ProgramIcon().pixmap(32).toImage());
}
