/*
 * Group commands over the tabmain table, consulting tabmx for a group's items. Each command is one
 * call of the shared field and row helpers, with a condition built from the group's identifier. A
 * group's parent lives in PID, where 0 stands for the top level, its name in DESCRIPT and its
 * expanded state in IFEXPEND. NodeAfterDelete touches no database and only picks which neighbour
 * of a deleted node to select next.
 */
#include "vault/GroupCommands.h"

#include "vault/databasefunc.h"

namespace vault {

namespace {

const QString kGroups = QStringLiteral("tabmain");

QString groupRow(const QString& groupId) {
    return QStringLiteral("ID=") + groupId;
}

} // namespace

QString NewGroupName() {
    return QStringLiteral("New Group");
}

qint32 NewGroup(const QString& parentId, Connection& db, ErrorSink& errors) {
    return AddGroup(NewGroupName(), parentId, db, errors);
}

qint32 NewRootGroup(Connection& db, ErrorSink& errors) {
    return NewGroup(QStringLiteral("0"), db, errors);
}

bool MoveGroupToRoot(const QString& groupId, Connection& db) {
    return UpdateField(QStringLiteral("PID"), QStringLiteral("0"), kGroups, groupRow(groupId), db);
}

bool RenameGroup(const QString& groupId, const QString& name, Connection& db) {
    return UpdateField(QStringLiteral("DESCRIPT"), name, kGroups, groupRow(groupId), db);
}

bool StoreGroupExpanded(const QString& groupId, bool expanded, Connection& db) {
    return UpdateField(QStringLiteral("IFEXPEND"),
                       expanded ? QStringLiteral("true") : QStringLiteral("false"), kGroups,
                       groupRow(groupId), db);
}

QString GroupName(const QString& groupId, Connection& db) {
    try {
        const QString name = GetField(QStringLiteral("DESCRIPT"), kGroups, groupRow(groupId), db);
        // Both GetField's kInvalidMark and any VaultError come back as an empty name.
        return name == kInvalidMark ? QString() : name.trimmed();
    } catch (const VaultError&) {
        return QString();
    }
}

bool GroupHoldsItems(const QString& groupId, Connection& db) {
    bool ok = false;
    // The identifier must parse as an integer before it is spliced into the condition; otherwise
    // the answer is false and no query runs.
    groupId.toInt(&ok);
    return ok && CountRows(QStringLiteral("ID"), QStringLiteral("tabmx"),
                           QStringLiteral("LINK_ID=") + groupId, db) > 0;
}

bool GroupHasChildGroups(const QString& groupId, Connection& db) {
    bool ok = false;
    groupId.toInt(&ok);
    return ok && CountRows(QStringLiteral("ID"), QStringLiteral("tabmain"),
                           QStringLiteral("PID=") + groupId, db) > 0;
}

GroupDeletion DeleteEmptyGroup(const QString& groupId, Connection& db, ErrorSink& errors) {
    bool ok = false;
    const qint32 id = groupId.toInt(&ok);
    if (!ok)
        return GroupDeletion::NotAnIdentifier;
    // The order is parse, then items, then delete, so text that is no number never reaches the
    // database; only items are checked here.
    if (GroupHoldsItems(groupId, db))
        return GroupDeletion::HoldsItems;
    return DeleteGroup(id, db, errors) ? GroupDeletion::Deleted : GroupDeletion::Failed;
}

SelectAfterDelete NodeAfterDelete(int index, int siblingCount, bool hasParent) {
    // Deleting index 0 of 3 at the top level picks the next sibling, index 0 of 1 there picks
    // nothing, and any index above 0 picks the previous sibling.
    if (index > 0)
        return SelectAfterDelete::PreviousSibling;
    if (hasParent)
        return SelectAfterDelete::Parent;
    if (index + 1 < siblingCount)
        return SelectAfterDelete::NextSibling;
    return SelectAfterDelete::Nothing;
}

} // namespace vault
