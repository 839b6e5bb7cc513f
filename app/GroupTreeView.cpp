#include "app/GroupTreeView.h"

#include "app/TreeNodeItem.h"

#include "vault/GroupTree.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QUuid>

namespace tessel {

GroupTreeView::GroupTreeView(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers); // renaming starts from the menu only
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setMouseTracking(true);
    // Every node is one line with a picture of one size: one row's height serves all, so a
    // frame of the tree measures no row it does not draw.
    setUniformRowHeights(true);
    instance_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    setNodeImages(style()->standardIcon(QStyle::SP_DirClosedIcon),
                  style()->standardIcon(QStyle::SP_DirOpenIcon),
                  style()->standardIcon(QStyle::SP_FileIcon),
                  style()->standardIcon(QStyle::SP_FileIcon));
}

void GroupTreeView::setNodeImages(const QIcon& group, const QIcon& selectedGroup, const QIcon& item,
                                  const QIcon& selectedItem) {
    // A node shows its second picture while selected.
    groupIcon_ = QIcon();
    itemIcon_ = QIcon();
    for (const QSize size : group.availableSizes())
        groupIcon_.addPixmap(group.pixmap(size), QIcon::Normal);
    for (const QSize size : selectedGroup.availableSizes())
        groupIcon_.addPixmap(selectedGroup.pixmap(size), QIcon::Selected);
    for (const QSize size : item.availableSizes())
        itemIcon_.addPixmap(item.pixmap(size), QIcon::Normal);
    for (const QSize size : selectedItem.availableSizes())
        itemIcon_.addPixmap(selectedItem.pixmap(size), QIcon::Selected);
    if (groupIcon_.isNull())
        groupIcon_ = group;
    if (itemIcon_.isNull())
        itemIcon_ = item;
}

QIcon GroupTreeView::imageFor(bool group) const {
    return group ? groupIcon_ : itemIcon_;
}

QString GroupTreeView::tag(const QTreeWidgetItem* node) {
    return node ? node->data(0, kTagRole).toString() : QString();
}

QString GroupTreeView::key(const QTreeWidgetItem* node) {
    const QString t = tag(node);
    return t.isEmpty() || t.startsWith(QLatin1Char('M')) ? t : QLatin1Char('X') + t;
}

bool GroupTreeView::isGroup(const QTreeWidgetItem* node) {
    return node && vault::IsGroupTag(tag(node));
}

void GroupTreeView::keyPressEvent(QKeyEvent* event) {
    for (Shortcut key :
         {Shortcut::OpenNode, Shortcut::Rename, Shortcut::Delete, Shortcut::OpenGroupMenu}) {
        if (Matches(event, key)) {
            event->accept();
            emit nodeKey(key, selectedNode());
            return;
        }
    }
    QTreeWidget::keyPressEvent(event);
}

QPoint GroupTreeView::menuPosition(QTreeWidgetItem* node) const {
    const QRect r = node ? visualItemRect(node) : QRect();
    const QPoint at = r.isValid() ? r.bottomLeft() + QPoint(indentation(), 0) : QPoint(0, 0);
    return viewport()->mapToGlobal(at);
}

QTreeWidgetItem* GroupTreeView::selectedNode() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

QList<QTreeWidgetItem*> GroupTreeView::nodesInOrder() const {
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(const_cast<GroupTreeView*>(this)); *it; ++it)
        nodes << *it;
    return nodes;
}

void GroupTreeView::replaceNodes(const QList<QTreeWidgetItem*>& topLevel, int total) {
    clearNodes();
    addTopLevelItems(topLevel);
    total_ = total;
}

void GroupTreeView::forEachNodeText(const std::function<void(const QString&)>& visit) const {
    for (QTreeWidgetItemIterator it(const_cast<GroupTreeView*>(this)); *it; ++it) {
        const QTreeWidgetItem* node = *it;
        if (node->type() == TreeNodeItem::kType)
            visit(static_cast<const TreeNodeItem*>(node)->nodeText());
        else
            visit(node->text(0));
    }
}

void GroupTreeView::clearNodes() {
    clear();
    total_ = 0;
}

void GroupTreeView::endDrag() {
    inDrag_ = false;
    dragNode_ = nullptr;
}

QString GroupTreeView::nodeMimeType() {
    return QStringLiteral("application/x-tessel-tree-node");
}

QStringList GroupTreeView::mimeTypes() const {
    return {nodeMimeType()};
}

// The nodes keep their text outside the item's role tables, so the tree widget's own drag data
// would come out empty; a node is named by its key, which is unique in the tree.
QMimeData* GroupTreeView::mimeData(const QList<QTreeWidgetItem*>& nodes) const {
    if (nodes.isEmpty() || !nodes.front())
        return nullptr;
    auto* carried = new QMimeData;
    carried->setData(nodeMimeType(), (instance_ + QLatin1Char(' ') + key(nodes.front())).toUtf8());
    return carried;
}

QTreeWidgetItem* GroupTreeView::draggedNode(const QMimeData* carried) const {
    if (!carried || !carried->hasFormat(nodeMimeType()))
        return nullptr;
    const QString payload = QString::fromUtf8(carried->data(nodeMimeType()));
    const qsizetype space = payload.indexOf(QLatin1Char(' '));
    if (space < 0 || QStringView(payload).left(space) != instance_)
        return nullptr;
    const QStringView wanted = QStringView(payload).mid(space + 1);
    for (QTreeWidgetItemIterator it(const_cast<GroupTreeView*>(this)); *it; ++it)
        if (key(*it) == wanted)
            return *it;
    return nullptr;
}

void GroupTreeView::mousePressEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    QTreeWidgetItem* under = itemAt(event->position().toPoint());
    QTreeWidgetItem* selected = selectedNode();
    if (!selected && !under) {
        // Nothing selected and nothing under the pointer (always so in an empty tree): the
        // group menu opens for either button; this is how the first group of a vault is made.
        emit groupMenuRequested(global, nullptr);
        return;
    }
    if (selected && event->button() == Qt::RightButton && isGroup(selected)) {
        // The menu acts on the group selected when the button went down.
        emit groupMenuRequested(global, selected);
        return;
    }
    if (under)
        dragNode_ = under;
    if (event->button() == Qt::LeftButton) {
        QTreeWidget::mousePressEvent(event); // selects, and lets a drag or a click follow
    } else if (under) {
        setCurrentItem(under);
    }
}

void GroupTreeView::startDrag(Qt::DropActions) {
    QTreeWidgetItem* node = selectedNode();
    if (!node)
        return;
    inDrag_ = true;
    dragNode_ = node;
    QMimeData* carried = mimeData({node});
    if (!carried)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(carried);
    const QRect r = visualItemRect(node);
    drag->setPixmap(viewport()->grab(r));
    drag->setHotSpot(QPoint(r.width() / 4, r.height() / 2));
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    setState(QAbstractItemView::NoState);
    viewport()->update();
}

void GroupTreeView::dragEnterEvent(QDragEnterEvent* event) {
    if (!draggedNode(event->mimeData())) {
        event->ignore();
        return;
    }
    QTreeWidget::dragEnterEvent(event);
}

void GroupTreeView::dragMoveEvent(QDragMoveEvent* event) {
    if (!draggedNode(event->mimeData())) {
        event->ignore();
        return;
    }
    QTreeWidget::dragMoveEvent(event); // shows the drop highlight on the node under the pointer
    event->acceptProposedAction();
}

void GroupTreeView::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* source = draggedNode(event->mimeData());
    if (!source) {
        event->ignore();
        return;
    }
    dragNode_ = source;
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    setState(QAbstractItemView::NoState);
    viewport()->update();
    // The tree is rebuilt from the vault after a move, so the view itself moves nothing.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    emit nodeDropped(source, target);
}

} // namespace tessel
