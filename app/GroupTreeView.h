#pragma once

#include "app/KeyboardShortcuts.h"

#include <QTreeWidget>

#include <functional>

class QMimeData;

namespace tessel {

// The group tree (TreeView1). Each node keeps its tag (Qt::UserRole); its key follows from the
// tag. The view applies the press rules of the tree and carries drags; what a
// command or a drop does is the window's business.
class GroupTreeView : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kTagRole = Qt::UserRole;

    explicit GroupTreeView(QWidget* parent = nullptr);

    static QString tag(const QTreeWidgetItem* node);
    // "M" + group ID for a group, "X" + item ID for an item: unique in the tree.
    static QString key(const QTreeWidgetItem* node);
    static bool isGroup(const QTreeWidgetItem* node);

    // The selected node, or none.
    QTreeWidgetItem* selectedNode() const;
    // Every node in the order the load added them (parents before children).
    QList<QTreeWidgetItem*> nodesInOrder() const;
    // The number of nodes, kept as the tree is filled and emptied rather than counted.
    int nodeCount() const { return total_; }
    // Empties the tree and gives it the top-level nodes (with their subtrees), total in all.
    void replaceNodes(const QList<QTreeWidgetItem*>& topLevel, int total);
    void clearNodes();
    // Calls visit with the text of every node, in tree order.
    void forEachNodeText(const std::function<void(const QString&)>& visit) const;

    // The format of the data a dragged node carries: the node's key and the tree it left, so
    // that a drop finds the node again and refuses a node from anywhere else.
    static QString nodeMimeType();
    QStringList mimeTypes() const override;
    // The data a drag of the first of `nodes` carries; none for no node.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& nodes) const override;
    // The node of this tree that a drag's data names, or none.
    QTreeWidgetItem* draggedNode(const QMimeData* carried) const;

    bool inDrag() const { return inDrag_; }
    QTreeWidgetItem* dragNode() const { return dragNode_; }
    void endDrag();

    // The images of the four node kinds: closed group, selected group, item, selected item.
    void setNodeImages(const QIcon& group, const QIcon& selectedGroup, const QIcon& item,
                       const QIcon& selectedItem);
    QIcon imageFor(bool group) const;

    // Where a menu opened from the keyboard stands: below the start of the node's text, or at
    // the tree's top left without a node; in screen coordinates.
    QPoint menuPosition(QTreeWidgetItem* node) const;

signals:
    // The group menu is to open at the pointer. `group` is the selected group node the menu
    // acts on, or none when nothing was selected (always so in an empty tree).
    void groupMenuRequested(const QPoint& globalPos, QTreeWidgetItem* group);
    // A dragged node was let go over `target` (none over empty space).
    void nodeDropped(QTreeWidgetItem* source, QTreeWidgetItem* target);
    // One of the tree's keys (open, rename, delete, group menu) was pressed on the selected
    // node, or on none.
    void nodeKey(tessel::Shortcut key, QTreeWidgetItem* node);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int total_ = 0;
    bool inDrag_ = false;
    QTreeWidgetItem* dragNode_ = nullptr;
    QString instance_; // tells this tree's drags from another tree's or program's
    QIcon groupIcon_;
    QIcon itemIcon_;
};

} // namespace tessel
