#pragma once

#include <QTreeWidgetItem>

namespace tessel {

// A node of the group tree that knows its kind and ID and answers its tag and picture from
// them, instead of storing both in every node: a large vault's rebuild then makes one text per
// node and nothing else.
class TreeNodeItem : public QTreeWidgetItem {
public:
    TreeNodeItem(bool group, qint64 id, const QString& text);

    QVariant data(int column, int role) const override;

private:
    bool group_;
    qint64 id_;
};

} // namespace tessel
