#pragma once

#include "app/tools/BookmarkProfiles.h"
#include "app/tools/FavoriteTree.h"
#include "app/tools/SessionState.h"
#include "vault/Items.h"
#include "widgets/UserDialogs.h"

#include <QDialog>
#include <QHash>

#include <list>

class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessel {

// The favourites import: shows the favourites folder and every browser profile's bookmarks as
// trees, one root each, and copies the chosen link, or the chosen folder with everything below
// it, into the vault. A bookmarks HTML file that the user picks becomes one more root. Opened
// modally by the main window, which reloads its tree after it closes.
class selectfromfav : public QDialog {
    Q_OBJECT
public:
    // state.Linkid is the group that Add files into; `profiles` are the browsers' bookmarks
    // shown beside the favourites folder (FindBookmarkProfiles).
    selectfromfav(SessionState& state, vault::Items items, widgets::UserDialogs& ui,
                  const QString& favoritesFolder, const QList<BookmarkProfile>& profiles,
                  QWidget* parent = nullptr);

    // Add and To Root, as the toolbar and the buttons run them.
    void AddTo();
    void ToRoot();
    // Asks for a bookmarks HTML file and shows it as one more root.
    void OpenBookmarksFile();

private:
    struct Root {
        BookmarkSource source;
        QTreeWidgetItem* item = nullptr;
    };

    void build();
    void addRoot(BookmarkSource source);
    void fillTree(const FavoriteNode& node, QTreeWidgetItem* item, bool isRoot);
    void nodeSelected(QTreeWidgetItem* item);
    const FavoriteNode* selectedNode() const;
    // The reason the selected node's source could not be read; empty when it was.
    QString selectedError() const;
    void reportDone(const FavoriteNode& node);
    QString currentGroupName() const;

    SessionState& state_;
    vault::Items items_;
    widgets::UserDialogs& ui_;
    std::list<Root> roots_; // a list: the nodes stay where they are as roots are added
    QHash<QTreeWidgetItem*, const FavoriteNode*> nodes_;
    QHash<QTreeWidgetItem*, const Root*> rootOf_;

    QTreeWidget* tvTreeView = nullptr;
    QLabel* Label1 = nullptr;
    QAction* addAction_ = nullptr;
    QAction* rootAction_ = nullptr;
};

} // namespace tessel
