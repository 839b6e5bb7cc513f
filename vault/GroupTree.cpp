#include "vault/GroupTree.h"

#include "vault/Items.h"
#include "vault/databasefunc.h"

#include <algorithm>
#include <unordered_set>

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

} // namespace

// Both tables are read once, in the order the tree shows them; the walk below then only looks
// rows up, so a rebuild costs two queries however many groups the vault holds.
TreeSource::TreeSource(Connection& db, const FieldKeys* keys) {
    // Names sort without regard to case, as a person reads a list of folders.
    Statement groups = db.prepare(QStringLiteral(
        "select ID,PID,DESCRIPT,IFEXPEND from tabmain order by PID, DESCRIPT collate nocase, ID"));
    while (groups.step()) {
        const qint64 parent = groups.integer(1);
        if (childGroups_.empty() || childGroups_.back().first != parent)
            childGroups_.push_back({parent, {}});
        childGroups_.back().second.push_back(
            {groups.integer(0), trimBlanks(groups.text(2)), storedFlag(groups.text(3))});
    }
    if (!keys)
        return;
    Items(db, *keys).forEachDescription([this](const Item& item) {
        if (groupItems_.empty() || groupItems_.back().first != item.groupId)
            groupItems_.push_back({item.groupId, {}});
        groupItems_.back().second.push_back({item.id, item.fields.description, item.readable(0)});
    });
}

template <typename Row>
static const std::vector<Row>& rowsOf(const std::vector<std::pair<qint64, std::vector<Row>>>& all,
                                      qint64 id) {
    static const std::vector<Row> none;
    auto it = std::lower_bound(all.begin(), all.end(), id,
                               [](const auto& entry, qint64 key) { return entry.first < key; });
    return it != all.end() && it->first == id ? it->second : none;
}

size_t TreeSource::nodeCount() const {
    size_t count = 0;
    for (const auto& [parent, rows] : childGroups_)
        count += rows.size();
    for (const auto& [group, rows] : groupItems_)
        count += rows.size();
    return count;
}

const std::vector<TreeSource::GroupRow>& TreeSource::childGroups(qint64 parentId) const {
    return rowsOf(childGroups_, parentId);
}

const std::vector<TreeSource::ItemRow>& TreeSource::groupItems(qint64 groupId) const {
    return rowsOf(groupItems_, groupId);
}

QString TreeNode::tag() const {
    return kind == Kind::Group ? GroupTag(id) : QString::number(id);
}

QString TreeNode::key() const {
    return kind == Kind::Group ? GroupTag(id) : QLatin1Char('X') + QString::number(id);
}

static GroupTreeLoad loadTree(Connection& db, const FieldKeys* keys) {
    const bool withItems = keys != nullptr;
    const TreeSource source(db, keys);
    GroupTreeLoad load;
    load.nodes.reserve(source.nodeCount());
    const auto& roots = source.childGroups(0);
    if (!roots.empty())
        load.firstRootId = QString::number(roots.front().id);
    LoadChildGroups(0, -1, withItems, source, load.nodes);
    return load;
}

GroupTreeLoad LoadGroupTree(Connection& db, const FieldKeys& keys) {
    return loadTree(db, &keys);
}

GroupTreeLoad LoadGroupTree(Connection& db, bool withItems) {
    const FieldKeys open = FieldKeys::Open();
    return loadTree(db, withItems ? &open : nullptr);
}

// Depth first: under every group first its child groups, each with its whole subtree, then the
// group's own items. The walk keeps its own stack, so no depth of nesting can exhaust the
// thread's stack, and it visits each group once even if damaged rows hold a loop of parents.
void LoadChildGroups(qint64 parentId, int parentNode, bool withItems, const TreeSource& source,
                     std::vector<TreeNode>& nodes) {
    struct Frame {
        const TreeSource::GroupRow* group; // null for the starting parent
        int node;
        size_t nextChild;
    };
    std::vector<Frame> stack{{nullptr, parentNode, 0}};
    std::unordered_set<qint64> entered{parentId};
    while (!stack.empty()) {
        Frame& top = stack.back();
        const qint64 id = top.group ? top.group->id : parentId;
        const auto& children = source.childGroups(id);
        if (top.nextChild < children.size()) {
            const TreeSource::GroupRow& child = children[top.nextChild++];
            if (child.id == 0 && id == 0) {
                // Parent 0 means the root level, so a group numbered 0 (only a hand-made vault
                // holds one) is a root group that can have no child groups of its own.
                nodes.push_back({TreeNode::Kind::Group, child.id, child.name, top.node, false});
                if (withItems)
                    LoadGroupItems(0, int(nodes.size()) - 1, child.expanded, source, nodes);
                continue;
            }
            if (!entered.insert(child.id).second)
                continue;
            nodes.push_back({TreeNode::Kind::Group, child.id, child.name, top.node, false});
            stack.push_back({&child, int(nodes.size()) - 1, 0});
            continue;
        }
        if (top.group && withItems)
            LoadGroupItems(id, top.node, top.group->expanded, source, nodes);
        stack.pop_back();
    }
}

void LoadGroupItems(qint64 groupId, int groupNode, bool expanded, const TreeSource& source,
                    std::vector<TreeNode>& nodes) {
    for (const TreeSource::ItemRow& item : source.groupItems(groupId))
        nodes.push_back(
            {TreeNode::Kind::Item, item.id, item.text, groupNode, expanded, item.readable});
}

bool IsGroupTag(const QString& tag) {
    return tag.startsWith(QLatin1Char('M'));
}

QString GroupIdFromTag(const QString& tag) {
    return tag.mid(1);
}

QString GroupTag(qint64 groupId) {
    return QLatin1Char('M') + QString::number(groupId);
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
