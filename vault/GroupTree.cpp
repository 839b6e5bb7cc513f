#include "GroupTree.h"

#include "ScrambleField.h"
#include "databasefunc.h"

namespace vault {

namespace {

// Blanks only, as the stored names were entered; other white space is part of the name.
QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

bool storedFlag(const QString& text) {
    const QString t = text.trimmed();
    bool isNumber = false;
    const int number = t.toInt(&isNumber);
    return isNumber ? number != 0 : t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

struct GroupRow {
    qint64 id;
    QString name;
    bool expanded;
};

// Names sort without regard to case, as a person reads a list of folders.
std::vector<GroupRow> childGroups(qint64 parentId, Connection& db) {
    Statement st = db.prepare(QStringLiteral("select ID,DESCRIPT,IFEXPEND from tabmain where "
                                             "PID=?1 order by DESCRIPT collate nocase, ID"));
    st.bind(1, parentId);
    std::vector<GroupRow> rows;
    while (st.step())
        rows.push_back({st.integer(0), trimBlanks(st.text(1)), storedFlag(st.text(2))});
    return rows;
}

void addGroup(const GroupRow& row, int parentNode, bool withItems, Connection& db,
              std::vector<TreeNode>& nodes) {
    const QString tag = GroupTag(row.id);
    nodes.push_back({TreeNode::Kind::Group, tag, tag, row.name, parentNode, false});
    const int self = int(nodes.size()) - 1;
    LoadChildGroups(row.id, self, withItems, db, nodes);
    if (withItems)
        LoadGroupItems(row.id, self, row.expanded, db, nodes);
}

} // namespace

bool IsGroupTag(const QString& tag) {
    return tag.startsWith(QLatin1Char('M'));
}

QString GroupIdFromTag(const QString& tag) {
    return tag.mid(1);
}

QString GroupTag(qint64 groupId) {
    return QLatin1Char('M') + QString::number(groupId);
}

GroupTreeLoad LoadGroupTree(Connection& db, bool withItems) {
    GroupTreeLoad load;
    const std::vector<GroupRow> roots = childGroups(0, db);
    if (!roots.empty())
        load.firstRootId = QString::number(roots.front().id);
    for (const GroupRow& row : roots)
        addGroup(row, -1, withItems, db, load.nodes);
    return load;
}

void LoadChildGroups(qint64 parentId, int parentNode, bool withItems, Connection& db,
                     std::vector<TreeNode>& nodes) {
    for (const GroupRow& row : childGroups(parentId, db))
        addGroup(row, parentNode, withItems, db, nodes);
}

void LoadGroupItems(qint64 groupId, int groupNode, bool expanded, Connection& db,
                    std::vector<TreeNode>& nodes) {
    // Stored descriptions are scrambled, so this is the order of the stored values, not of
    // what the user reads.
    Statement st = db.prepare(
        QStringLiteral("select ID,FIELD_1 from tabmx where LINK_ID=?1 order by FIELD_1, ID"));
    st.bind(1, groupId);
    while (st.step()) {
        const QString id = QString::number(st.integer(0));
        const QString text = ScrambleField(st.text(1), kFieldKey, kFieldKey);
        nodes.push_back(
            {TreeNode::Kind::Item, QLatin1Char('X') + id, id, text, groupNode, expanded});
    }
}

bool IsInSubtree(qint64 candidate, qint64 ancestor, Connection& db) {
    // A damaged vault may hold a loop of parents; no walk is longer than the number of groups.
    qint64 steps = 0;
    {
        Statement count = db.prepare(QStringLiteral("select count(*) from tabmain"));
        steps = count.step() ? count.integer(0) : 0;
    }
    Statement parentOf = db.prepare(QStringLiteral("select PID from tabmain where ID=?1"));
    qint64 current = candidate;
    for (qint64 i = 0; i <= steps && current != 0; ++i) {
        if (current == ancestor)
            return true;
        parentOf.reset();
        parentOf.bind(1, current);
        if (!parentOf.step())
            return false;
        current = parentOf.integer(0);
    }
    return false;
}

MoveResult MoveTreeNode(const QString& sourceTag, const QString& targetTag, Connection& db) {
    if (sourceTag.isEmpty() || !IsGroupTag(targetTag))
        return MoveResult::Refused;
    bool targetOk = false;
    const qint64 target = GroupIdFromTag(targetTag).toLongLong(&targetOk);
    if (!targetOk)
        return MoveResult::Refused;
    const QString targetText = QString::number(target);
    // A node moved under a group that no longer exists would never be shown again.
    if (CountRows(QStringLiteral("ID"), QStringLiteral("tabmain"),
                  QStringLiteral("ID=") + targetText, db) != 1)
        return MoveResult::Refused;
    if (!IsGroupTag(sourceTag)) {
        return UpdateField(QStringLiteral("LINK_ID"), targetText, QStringLiteral("tabmx"),
                           QStringLiteral("ID=") + sourceTag, db)
                   ? MoveResult::Moved
                   : MoveResult::Failed;
    }
    bool sourceOk = false;
    const qint64 source = GroupIdFromTag(sourceTag).toLongLong(&sourceOk);
    if (!sourceOk)
        return MoveResult::Refused;
    try {
        if (IsInSubtree(target, source, db))
            return MoveResult::Refused;
    } catch (const VaultError&) {
        return MoveResult::Failed;
    }
    return UpdateField(QStringLiteral("PID"), targetText, QStringLiteral("tabmain"),
                       QStringLiteral("ID=") + QString::number(source), db)
               ? MoveResult::Moved
               : MoveResult::Failed;
}

} // namespace vault
