#pragma once

#include "Connection.h"

#include <QList>
#include <QString>

namespace orvik {

struct GroupNode {
    qint32 id = 0;
    QString text;  // the group's name without leading and trailing blanks
    int depth = 0; // 0 for a root group
};

// Every group reachable from the root level, depth-first: under each group its child groups in
// name order (letter case aside, as the program's tree sorts them), each with its whole subtree.
// Walks without recursion, so that no depth of nesting can exhaust the stack, and shows each group
// once. Engine failures throw VaultError.
QList<GroupNode> LoadGroupOrder(vault::Connection& db);

// Leading and trailing blanks removed; other white space is part of the name.
QString TrimBlanks(const QString& text);

} // namespace orvik
