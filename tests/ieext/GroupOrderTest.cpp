/*
 * Builds group rows directly in a vault and checks that LoadGroupOrder handles them. A 20,000-long
 * chain of parents loads whole with depths counted from 0, a group numbered 0 is read as a root,
 * and TrimBlanks removes only spaces.
 */
#include "GroupOrder.h"

#include "TempVault.h"
#include "VaultRows.h"

#include <gtest/gtest.h>

using namespace orvik;

TEST(GroupOrder, AVeryDeepChainOfGroupsLoadsWithoutExhaustingTheStack) {
    TempVault tv;
    vault::Connection db = tv.open();
    // Each group's parent is the one before it, so group 20,000 sits at depth 19,999.
    constexpr int kDepth = 20000;
    // All 20,000 rows are written inside one transaction.
    db.exec(QStringLiteral("begin"));
    for (int id = 1; id <= kDepth; ++id)
        RawGroup(db, id, id - 1, QStringLiteral("g%1").arg(id));
    db.exec(QStringLiteral("commit"));
    const QList<GroupNode> order = LoadGroupOrder(db);
    ASSERT_EQ(order.size(), kDepth);
    EXPECT_EQ(order.last().id, kDepth);
    EXPECT_EQ(order.last().depth, kDepth - 1);
}

TEST(GroupOrder, AGroupNumberedZeroIsARootWithoutChildren) {
    TempVault tv;
    vault::Connection db = tv.open();
    // Group 0 is its own parent. Group 1, whose parent is 0, still loads at depth 0.
    RawGroup(db, 0, 0, QStringLiteral("zero"));
    RawGroup(db, 1, 0, QStringLiteral("one"));
    const QList<GroupNode> order = LoadGroupOrder(db);
    ASSERT_EQ(order.size(), 2);
    EXPECT_EQ(order[0].depth, 0);
    EXPECT_EQ(order[1].depth, 0);
}

TEST(GroupOrder, OnlyBlanksAreTrimmedFromNames) {
    EXPECT_EQ(TrimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // Tabs are kept, and a name made only of spaces becomes empty.
    EXPECT_EQ(TrimBlanks(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("   ")), QString());
}
