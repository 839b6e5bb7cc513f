#pragma once

#include <QTreeWidgetItem>

namespace tessel {

// A node of the group tree that keeps its text, kind and ID itself and answers its text, tag
// and picture from them instead of storing each in the item's generic role tables: a large
// vault's rebuild then makes no allocation per node beyond the node itself.
class TreeNodeItem : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    TreeNodeItem(bool group, qint64 id, const QString& text);

    // The node's text, read without going through a variant.
    const QString& nodeText() const { return text_; }

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

private:
    bool group_;
    qint64 id_;
    QString text_;
};

} // namespace tessel
