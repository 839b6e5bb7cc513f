/*
 * Tests the group commands against a fresh temporary vault. The fixture gives each test its own
 * connection and scripted dialogs. It has helpers that create and name groups and add items, and
 * it reads single tabmain columns back, so each test sees exactly what a command wrote. The tests
 * cover the defaults of a new group, rename, move and expand changing only their own row and
 * failing quietly on bad identifiers, and deletion refusing a group with items while lifting its
 * children. A last test covers the pure rule that picks the node to select after a delete.
 */
#include "vault/GroupCommands.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/GroupTree.h"
#include "vault/databasefunc.h"

#include <gtest/gtest.h>

using namespace vault;

namespace {

class GroupCommands : public ::testing::Test {
protected:
    // tv is declared before db because members are initialised in declaration order, so the vault
    // exists when db opens it.
    TempVault tv;
    Connection db = tv.open();
    ScriptedDialogs ui;

    QString id(qint32 n) { return QString::number(n); }
    // Parent 0 means the root, as the PID "0" of a root group shows; the rename is checked with
    // EXPECT, so a failure is reported but the new identifier is still returned.
    qint32 named(const QString& name, qint32 parent = 0) {
        const qint32 g = NewGroup(id(parent), db, ui);
        EXPECT_TRUE(RenameGroup(id(g), name, db));
        return g;
    }
    // Reads one column of the group's tabmain row as text, so booleans compare as "true" or
    // "false".
    QString column(const char* name, qint32 group) {
        return GetField(QLatin1String(name), QStringLiteral("tabmain"),
                        QStringLiteral("ID=") + id(group), db);
    }
    // The helper is void because ASSERT_TRUE returns from the function it is in, which here is the
    // helper and not the test.
    void addItem(qint32 group) {
        ItemFields fields;
        fields.description = QStringLiteral("d");
        ASSERT_TRUE(SaveItem(QStringLiteral("add"), fields, QString(), id(group), db, ui));
    }
};

} // namespace

TEST_F(GroupCommands, NewGroupsAreCollapsedAndNamedForRenaming) {
    const qint32 root = NewRootGroup(db, ui);
    const qint32 child = NewGroup(id(root), db, ui);
    ASSERT_GT(root, 0);
    // Identifiers grow with creation, so a child made after its root has the larger number.
    ASSERT_GT(child, root);
    EXPECT_EQ(column("DESCRIPT", child), NewGroupName());
    EXPECT_EQ(column("PID", root), QStringLiteral("0"));
    EXPECT_EQ(column("PID", child), id(root));
    EXPECT_EQ(column("IFEXPEND", child), QStringLiteral("false"));
    EXPECT_TRUE(ui.messages.isEmpty());

    // "M1" is no number, so NewGroup creates nothing, returns 0 and shows exactly one message.
    EXPECT_EQ(NewGroup(QStringLiteral("M1"), db, ui), 0) << "a tag is no parent identifier";
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(GroupCommands, RenameMoveAndExpandWriteOnlyTheirGroup) {
    const qint32 a = named(QStringLiteral("A"));
    const qint32 b = named(QStringLiteral("B"), a);
    // Leading and trailing spaces stay in the column, while GroupName gives the trimmed text.
    EXPECT_TRUE(RenameGroup(id(b), QStringLiteral("  Bank 银行 "), db));
    EXPECT_EQ(column("DESCRIPT", b), QStringLiteral("  Bank 银行 ")) << "stored as typed";
    EXPECT_EQ(GroupName(id(b), db), QStringLiteral("Bank 银行"));
    EXPECT_EQ(column("DESCRIPT", a), QStringLiteral("A"));

    EXPECT_TRUE(StoreGroupExpanded(id(b), true, db));
    EXPECT_EQ(column("IFEXPEND", b), QStringLiteral("true"));
    EXPECT_EQ(column("IFEXPEND", a), QStringLiteral("false"));
    EXPECT_TRUE(StoreGroupExpanded(id(b), false, db));
    EXPECT_EQ(column("IFEXPEND", b), QStringLiteral("false"));

    EXPECT_TRUE(MoveGroupToRoot(id(b), db));
    EXPECT_EQ(column("PID", b), QStringLiteral("0"));

    // A missing identifier, empty text and text with more than a number must all fail, and group a
    // must keep its name afterwards.
    for (const QString& bad :
         {QStringLiteral("99"), QStringLiteral(""), QStringLiteral("1 or 1=1")}) {
        EXPECT_FALSE(RenameGroup(bad, QStringLiteral("x"), db)) << bad.toStdString();
        EXPECT_FALSE(MoveGroupToRoot(bad, db));
        EXPECT_FALSE(StoreGroupExpanded(bad, true, db));
        EXPECT_EQ(GroupName(bad, db), QString());
    }
    EXPECT_EQ(column("DESCRIPT", a), QStringLiteral("A"));
    EXPECT_TRUE(ui.messages.isEmpty()) << "these writes fail quietly";
}

TEST_F(GroupCommands, DeleteRefusesAGroupWithItemsAndLiftsChildren) {
    const qint32 top = named(QStringLiteral("Top"));
    const qint32 middle = named(QStringLiteral("Middle"), top);
    const qint32 low = named(QStringLiteral("Low"), middle);
    addItem(middle);

    // A group holding an item stays in place, and no message is shown.
    EXPECT_EQ(DeleteEmptyGroup(id(middle), db, ui), GroupDeletion::HoldsItems);
    EXPECT_EQ(GroupName(id(middle), db), QStringLiteral("Middle"));
    EXPECT_TRUE(ui.messages.isEmpty()) << "the caller words the refusal";

    // Deleting an empty parent gives its child PID 0, while the grandchild keeps its own parent.
    EXPECT_EQ(DeleteEmptyGroup(id(top), db, ui), GroupDeletion::Deleted);
    EXPECT_EQ(GroupName(id(top), db), QString());
    EXPECT_EQ(column("PID", middle), QStringLiteral("0")) << "the child moved up to the root";
    EXPECT_EQ(column("PID", low), id(middle));

    EXPECT_EQ(DeleteEmptyGroup(QStringLiteral("M3"), db, ui), GroupDeletion::NotAnIdentifier);
    EXPECT_EQ(GroupName(id(low), db), QStringLiteral("Low"));
}

// The cases trace the order: index 1 of 3 takes the previous sibling, a first child takes its
// parent, a first root node with siblings takes the next one, and a lone root node leaves nothing
// selected.
TEST(GroupSelectionAfterDelete, PreviousSiblingThenParentThenNextSibling) {
    struct Case {
        int index, count;
        bool hasParent;
        SelectAfterDelete expected;
    };
    const Case cases[] = {
        {1, 3, true, SelectAfterDelete::PreviousSibling},
        {2, 3, false, SelectAfterDelete::PreviousSibling},
        {0, 3, true, SelectAfterDelete::Parent},
        {0, 1, true, SelectAfterDelete::Parent},
        {0, 3, false, SelectAfterDelete::NextSibling},
        {0, 1, false, SelectAfterDelete::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NodeAfterDelete(c.index, c.count, c.hasParent), c.expected)
            << c.index << " of " << c.count << (c.hasParent ? " under a parent" : " at the root");
}
