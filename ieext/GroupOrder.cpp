/*
 * Lists the group tree depth-first for display. One query per group fetches its children sorted by
 * name. An explicit stack of those child lists, each with its own cursor, takes the place of
 * recursion.
 */
#include "GroupOrder.h"

#include <QSet>

#include <vector>

namespace orvik {

namespace {

QList<GroupNode> ChildrenOf(vault::Connection& db, qint32 parentId, int depth) {
    vault::Statement st = db.prepare(QStringLiteral(
        "select ID, DESCRIPT from tabmain where PID=?1 order by DESCRIPT collate nocase, ID"));
    st.bind(1, qint64(parentId));
    QList<GroupNode> children;
    while (st.step())
        children.append({qint32(st.integer(0)), TrimBlanks(st.text(1)), depth});
    return children;
}

} // namespace

// Only the space character counts as a blank: "  a b  " gives "a b", and a name of blanks alone
// gives an empty string.
QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QList<GroupNode> LoadGroupOrder(vault::Connection& db) {
    struct Level {
        QList<GroupNode> rows;
        qsizetype next = 0;
    };
    QList<GroupNode> order;
    QSet<qint32> shown;
    std::vector<Level> stack;
    stack.push_back({ChildrenOf(db, 0, 0)});
    while (!stack.empty()) {
        // This reference is not used after the push below, which may move the stack's storage.
        Level& level = stack.back();
        if (level.next == level.rows.size()) {
            stack.pop_back();
            continue;
        }
        const GroupNode node = level.rows[level.next++];
        // A group met a second time, through a parent cycle or a repeated row, is skipped with its
        // subtree, so the walk always ends.
        if (shown.contains(node.id))
            continue;
        shown.insert(node.id);
        order.append(node);
        // Parent 0 means the root level, so a group numbered 0 has no children of its own.
        if (node.id != 0)
            stack.push_back({ChildrenOf(db, node.id, node.depth + 1)});
    }
    return order;
}

} // namespace orvik
