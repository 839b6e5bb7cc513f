#include "QtApp.h"

#include "ScriptedDialogs.h"
#include "TempVault.h"
#include "databasefunc.h"
#include "search.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include "Pictures.h"

#include <gtest/gtest.h>

using namespace tessel;

namespace {

class SearchDialog : public ::testing::Test {
protected:
    QApplication& app = QtApp(); // before the form below
    TempVault tv;
    vault::Connection db = tv.open();
    ScriptedDialogs ui;
    QStringList tree = {QStringLiteral("Mail"), QStringLiteral("Bank"), QStringLiteral("Shop"),
                        QStringLiteral("Bank")};
    QStringList selected;
    search form{vault::Items::Open(db), ui, NodeTexts::FromList([this] { return tree; }),
                [this](const QString& t) { selected << t; }};

    QStringList results() {
        QStringList out;
        auto* list = form.findChild<QListWidget*>(QStringLiteral("list1"));
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    QLineEdit* key() { return form.findChild<QLineEdit*>(QStringLiteral("Textkey")); }
};

} // namespace

TEST_F(SearchDialog, DescriptionsAreSearchedInTreeOrderAndANewSearchClearsTheOld) {
    EXPECT_TRUE(form.findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
    key()->setText(QStringLiteral("an"));
    form.RunSearch();
    EXPECT_EQ(results(), (QStringList{"Bank", "Bank"}));
    EXPECT_FALSE(form.findChild<QProgressBar*>(QStringLiteral("PB1"))->isVisible());
    key()->setText(QStringLiteral("M"));
    form.RunSearch();
    EXPECT_EQ(results(), QStringList{"Mail"});
    tree.clear();
    form.RunSearch(); // an empty tree ends normally with nothing listed
    EXPECT_TRUE(results().isEmpty());
}

TEST_F(SearchDialog, AnyFieldSearchesTheItemsAndEnterStartsIt) {
    vault::SaveItem(QStringLiteral("add"),
                    {QStringLiteral("Bank"), {}, {}, QStringLiteral("hidden"), {}}, {},
                    QStringLiteral("1"), db, ui);
    form.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
    key()->setText(QStringLiteral("hidden"));
    QTest::keyClick(key(), Qt::Key_Return);
    EXPECT_EQ(results(), QStringList{"Bank"});
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(SearchDialog, AClosedVaultIsReportedNotThrown) {
    form.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
    db.close();
    form.RunSearch();
    EXPECT_TRUE(results().isEmpty());
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(SearchDialog, AClickOnAResultSelectsItsNodesAndAStaleLineNothing) {
    key()->setText(QStringLiteral("Bank"));
    form.RunSearch();
    auto* list = form.findChild<QListWidget*>(QStringLiteral("list1"));
    form.show();
    ASSERT_EQ(list->count(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(selected, QStringList{"Bank"});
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

TEST_F(SearchDialog, ShowsTheProgramsIcon) {
    EXPECT_EQ(form.windowIcon().pixmap(32).toImage(),
              widgets::pictures::ProgramIcon().pixmap(32).toImage());
}
