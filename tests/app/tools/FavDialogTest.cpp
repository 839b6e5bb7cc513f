/*
 * Drives the favourites import dialog, selectfromfav, through its own widgets, with
 * ScriptedDialogs recording every message and answering file requests from its queued paths. The
 * fixture writes a favourites folder holding one link and one subfolder, creates a root group
 * "Inbox" and makes it the session's current group through state.Linkid. Each test builds the
 * dialog, selects a tree item by its text, calls AddTo, ToRoot or OpenBookmarksFile, and then
 * checks the recorded messages and the rows in tabmain and tabmx. The second toolbar action is
 * enabled only while a readable folder is selected.
 */
#include "tests/common/TestApplication.h"

#include "app/tools/selectfromfav.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/databasefunc.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace tessel;

namespace {

class FavDialog : public ::testing::Test {
protected:
    FavDialog() {
        TestApp();
        write(QStringLiteral("News.url"), "URL=http://news\r\n");
        write(QStringLiteral("Work/Wiki.url"), "URL=http://wiki\r\n");
        // Parent "0" makes a root group. In a fresh vault it is row 1, so the folder that the
        // first test adds becomes row 2, which is why that test looks up ID=2 and LINK_ID=2.
        group = vault::AddGroup(QStringLiteral("Inbox"), QStringLiteral("0"), db, ui);
        // The dialog reads the current group from this text: "Inbox" shows up in the tooltip "Add
        // To Inbox", and emptying it in the third test gives the plain "Add".
        state.Linkid = QString::number(group);
    }

    // mkpath creates the parent folder first, so names such as "Work/Wiki.url" can be written.
    // ASSERT_TRUE inside a void helper returns only from the helper, not from the test.
    void write(const QString& name, const QByteArray& bytes) {
        const QString path = favorites.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // MatchRecursive searches every level. When nothing matches the result is nullptr, and passing
    // that to setCurrentItem clears the selection.
    QTreeWidgetItem* find(QTreeWidget* tree, const QString& text) {
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The table name is pasted into the SQL text, so only the fixed names used by these tests
    // belong here.
    int count(const char* table) {
        vault::Statement st =
            db.prepare(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
        st.step();
        return int(st.integer(0));
    }

    QTemporaryDir favorites;
    TempVault tv;
    // Depends on tv being declared, and so constructed, before db.
    vault::Connection db = tv.open();
    ScriptedDialogs ui;
    SessionState state;
    qint32 group = 0;
};

} // namespace

// The single root holds News.url and Work. Adding the folder Work creates group 2 under Inbox and
// files Wiki.url as one item in it.
TEST_F(FavDialog, ShowsTheFolderAndAddsAFolderIntoTheCurrentGroup) {
    selectfromfav form(state, vault::Items::Open(db), ui, favorites.path(), {});
    auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("IE Favorites"));
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);

    QToolBar* bar = form.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    EXPECT_EQ(bar->actions()[0]->toolTip(), QStringLiteral("Add To Inbox"));
    // Disabled while nothing is selected; it turns on only after the folder is picked.
    EXPECT_FALSE(bar->actions()[1]->isEnabled());

    tree->setCurrentItem(find(tree, QStringLiteral("Work")));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Work"));
    EXPECT_TRUE(bar->actions()[1]->isEnabled());
    form.AddTo();
    EXPECT_EQ(ui.messages, QStringList{"Save is done"});
    EXPECT_EQ(vault::GetField(QStringLiteral("PID"), QStringLiteral("tabmain"),
                              QStringLiteral("ID=2"), db),
              QString::number(group));
    EXPECT_EQ(vault::CountRows(QStringLiteral("*"), QStringLiteral("tabmx"),
                               QStringLiteral("LINK_ID=2"), db),
              1);
}

// ToRoot on a link writes no row yet still reports success. AddTo on the same link files one item
// into the current group.
TEST_F(FavDialog, ToRootOfALinkAddsNothingButStillSaysSoAndAddOfALinkMakesAnItem) {
    selectfromfav form(state, vault::Items::Open(db), ui, favorites.path(), {});
    auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    tree->setCurrentItem(find(tree, QStringLiteral("News.url")));
    EXPECT_FALSE(form.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions()[1]->isEnabled());
    form.ToRoot();
    EXPECT_EQ(ui.messages, QStringList{"Save is done"});
    EXPECT_EQ(count("tabmx"), 0);
    form.AddTo();
    EXPECT_EQ(count("tabmx"), 1);
    EXPECT_EQ(vault::CountRows(QStringLiteral("*"), QStringLiteral("tabmx"),
                               QStringLiteral("LINK_ID=") + QString::number(group), db),
              1);
}

// With no current group, AddTo must fail: one message, not the success text, and only Inbox in
// tabmain.
TEST_F(FavDialog, AFailedImportDoesNotClaimSuccess) {
    state.Linkid = QStringLiteral("");
    selectfromfav form(state, vault::Items::Open(db), ui, favorites.path(), {});
    auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    EXPECT_EQ(form.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions()[0]->toolTip(),
              QStringLiteral("Add"));
    tree->setCurrentItem(find(tree, QStringLiteral("Work")));
    form.AddTo();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_NE(ui.messages[0], QStringLiteral("Save is done"));
    EXPECT_EQ(count("tabmain"), 1);
    EXPECT_EQ(count("tabmx"), 0);
}

// The third profile points the Chromium reader at a .url file, which it cannot parse, so that root
// gets no children. The roots appear in this order: the favourites folder first, then the profiles
// as listed.
TEST_F(FavDialog, BrowserProfilesAndAPickedFileAreRootsBesideTheFavouritesFolder) {
    const QString fixtures = QStringLiteral(TESSEL_SOURCE_DIR "/tests/app/tools/bookmarks/");
    const QList<BookmarkProfile> profiles{
        {BookmarkProfile::Firefox, fixtures + "places.sqlite", "Firefox: fixture"},
        {BookmarkProfile::Chromium, fixtures + "Bookmarks", "Chromium: Your Chromium"},
        {BookmarkProfile::Chromium, favorites.filePath("News.url"), "Chromium: broken"},
    };
    selectfromfav form(state, vault::Items::Open(db), ui, favorites.path(), profiles);
    auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    QStringList roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        roots << tree->topLevelItem(i)->text(0) + QLatin1Char('/') +
                     QString::number(tree->topLevelItem(i)->childCount());
    EXPECT_EQ(roots, (QStringList{"IE Favorites/2", "Firefox: fixture/2",
                                  "Chromium: Your Chromium/2", "Chromium: broken/0"}));

    // A source that could not be read says why, names its file, and imports nothing.
    QToolBar* bar = form.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    // Index 3 is the unreadable Chromium root. Its label carries the file path and the second
    // action stays off.
    tree->setCurrentItem(tree->topLevelItem(3));
    auto* label = form.findChild<QLabel*>(QStringLiteral("Label1"));
    EXPECT_TRUE(label->text().contains(favorites.filePath("News.url")));
    EXPECT_FALSE(bar->actions()[1]->isEnabled());
    form.AddTo();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(favorites.filePath("News.url")));
    EXPECT_EQ(count("tabmain"), 1);

    // A browser's folder goes to the root with its contents; the bookmarklet is counted.
    ui.messages.clear();
    QTreeWidgetItem* firefox = tree->topLevelItem(1);
    // ToRoot of this folder adds three groups (Bookmarks Menu, Work, Deep), giving four with
    // Inbox. One entry is not imported and is reported in the message.
    tree->setCurrentItem(firefox->child(0)); // Bookmarks Menu
    EXPECT_TRUE(bar->actions()[1]->isEnabled());
    form.ToRoot();
    EXPECT_EQ(ui.messages,
              QStringList{"Save is done\n1 entries were left out: only http, https, ftp and file "
                          "addresses are imported, and only favourite files of at most 64 KiB "
                          "inside the folder."});
    EXPECT_EQ(count("tabmain"), 4); // Inbox, Bookmarks Menu, Work, Deep
    EXPECT_EQ(count("tabmx"), 4);

    // A bookmarks file that the user picks becomes a fifth root, selected.
    ui.paths.push_back(fixtures + "bookmarks.html");
    // The path queued in ui.paths answers the file dialog. The file becomes root index 4 and is
    // selected.
    form.OpenBookmarksFile();
    ASSERT_EQ(tree->topLevelItemCount(), 5);
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(4));
    EXPECT_EQ(tree->topLevelItem(4)->text(0), QStringLiteral("bookmarks.html"));
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].filter, QStringLiteral("Bookmarks (*.html *.htm)"));
    // One that cannot be read is only reported.
    ui.messages.clear();
    // A folder given as a bookmarks file cannot be read, so no root is added and only a message
    // names it.
    ui.paths.push_back(favorites.filePath("Work"));
    form.OpenBookmarksFile();
    EXPECT_EQ(tree->topLevelItemCount(), 5);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(favorites.filePath("Work")));
}
