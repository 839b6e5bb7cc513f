#pragma once

#include "FavoriteTree.h"
#include "Items.h"
#include "SessionState.h"
#include "UserDialogs.h"

#include <QDialog>
#include <QHash>

class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessel {

// The favourites import: shows the favourites folder as a tree and copies the chosen link, or
// the chosen folder with everything below it, into the vault. Opened modally by the main
// window, which reloads its tree after it closes.
class selectfromfav : public QDialog {
    Q_OBJECT
public:
    // state.Linkid is the group that Add files into.
    selectfromfav(SessionState& state, vault::Items items, vault::UserDialogs& ui,
                  const QString& favoritesFolder = FavoritesFolder(), QWidget* parent = nullptr);

    // Add and To Root, as the toolbar and the buttons run them.
    void AddTo();
    void ToRoot();

private:
    void build();
    void fillTree(const FavoriteNode& node, QTreeWidgetItem* item);
    void nodeSelected(QTreeWidgetItem* item);
    const FavoriteNode* selectedNode() const;
    QString currentGroupName() const;

    SessionState& state_;
    vault::Items items_;
    vault::UserDialogs& ui_;
    FavoriteNode root_;
    QHash<QTreeWidgetItem*, const FavoriteNode*> nodes_;

    QTreeWidget* tvTreeView = nullptr;
    QLabel* Label1 = nullptr;
    QAction* addAction_ = nullptr;
    QAction* rootAction_ = nullptr;
};

} // namespace tessel
