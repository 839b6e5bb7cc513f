#include "vault/GroupTree.h"
#include "tests/app/AppFixture.h"

using namespace vault;

namespace {

// Home(2, open) > Bank(3) > Deep(5, open, two items); Home > zoo(4, open, no items);
// Home's own item; Work(1) with one item; Attic(6) under zoo.
class GroupTreeData : public ::testing::Test {
protected:
    void SetUp() override {
        f.group(1, 0, QStringLiteral("Work"));
        f.group(2, 0, QStringLiteral("  Home  "), true);
        f.group(3, 2, QStringLiteral("Bank"));
        f.group(4, 2, QStringLiteral("zoo"), true);
        f.group(5, 3, QStringLiteral("Deep"), true);
        f.group(6, 4, QStringLiteral("Attic"), true);
        deep1 = f.item(5, QStringLiteral("deep one"));
        deep2 = f.item(5, QStringLiteral("deep two"));
        homeItem = f.item(2, QStringLiteral("home item"));
        workItem = f.item(1, QStringLiteral("work item"));
    }

    QStringList shape(const GroupTreeLoad& load) {
        QStringList out;
        for (const TreeNode& n : load.nodes) {
            int depth = 0;
            for (int p = n.parent; p >= 0; p = load.nodes[size_t(p)].parent)
                ++depth;
            out << QString(depth, QLatin1Char('.')) + n.text + (n.makeVisible ? "*" : "");
        }
        return out;
    }

    VaultFixture f;
    qint64 deep1 = 0, deep2 = 0, homeItem = 0, workItem = 0;
};

} // namespace

TEST_F(GroupTreeData, LoadsDepthFirstChildGroupsBeforeItems) {
    const GroupTreeLoad load = LoadGroupTree(f.db);
    // Names sort without regard to case; items of an open group are marked to be shown.
    QStringList expected = {"Home", ".Bank",   "..Deep",      "...deep one*", "...deep two*",
                            ".zoo", "..Attic", ".home item*", "Work",         ".work item"};
    // Items follow the stored (scrambled) order, so only the set of a group's items is fixed.
    QStringList got = shape(load);
    std::sort(got.begin() + 3, got.begin() + 5);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(load.firstRootId, QStringLiteral("2"));
}

TEST_F(GroupTreeData, NodesCarryTheirKeysAndTags) {
    const GroupTreeLoad load = LoadGroupTree(f.db);
    const TreeNode& home = load.nodes[0];
    EXPECT_EQ(home.kind, TreeNode::Kind::Group);
    EXPECT_EQ(home.key(), QStringLiteral("M2"));
    EXPECT_EQ(home.tag(), QStringLiteral("M2"));
    EXPECT_EQ(home.text, QStringLiteral("Home")); // trimmed of blanks
    const TreeNode& work = load.nodes.back();
    EXPECT_EQ(work.kind, TreeNode::Kind::Item);
    EXPECT_EQ(work.tag(), QString::number(workItem));
    EXPECT_FALSE(work.key().startsWith(QLatin1Char('M')));
    EXPECT_TRUE(IsGroupTag(home.tag()));
    EXPECT_FALSE(IsGroupTag(work.tag()));
    EXPECT_EQ(GroupIdFromTag(home.tag()), QStringLiteral("2"));
}

TEST_F(GroupTreeData, GroupsOnlyForTheLibraryList) {
    const GroupTreeLoad load = LoadGroupTree(f.db, false);
    ASSERT_EQ(load.nodes.size(), 6u);
    for (const TreeNode& n : load.nodes)
        EXPECT_EQ(n.kind, TreeNode::Kind::Group);
}

TEST_F(GroupTreeData, EmptyVaultGivesNoNodesAndNoFirstRoot) {
    VaultFixture empty;
    const GroupTreeLoad load = LoadGroupTree(empty.db);
    EXPECT_TRUE(load.nodes.empty());
    EXPECT_TRUE(load.firstRootId.isEmpty());
}

TEST_F(GroupTreeData, DropRules) {
    const QString deepTag = QString::number(deep1);
    const struct {
        const char* what;
        QString source;
        QString target;
        MoveResult result;
    } cases[] = {
        {"item onto an item", deepTag, QString::number(homeItem), MoveResult::Refused},
        {"item onto empty space", deepTag, QString(), MoveResult::Refused},
        {"group onto itself", "M3", "M3", MoveResult::Refused},
        {"group into its child", "M3", "M5", MoveResult::Refused},
        {"root group into its grandchild", "M2", "M5", MoveResult::Refused},
        {"group onto a group that is gone", "M3", "M99", MoveResult::Refused},
        {"item onto a group that is gone", deepTag, "M99", MoveResult::Refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoveTreeNode(c.source, c.target, f.db), c.result) << c.what;
    EXPECT_EQ(f.itemGroup(deep1), 5);
    EXPECT_EQ(f.groupField(3, QStringLiteral("PID")), QStringLiteral("2"));
    EXPECT_EQ(f.groupField(2, QStringLiteral("PID")), QStringLiteral("0"));

    EXPECT_EQ(MoveTreeNode(deepTag, QStringLiteral("M1"), f.db), MoveResult::Moved);
    EXPECT_EQ(f.itemGroup(deep1), 1);
    EXPECT_EQ(MoveTreeNode(QStringLiteral("M5"), QStringLiteral("M1"), f.db), MoveResult::Moved);
    EXPECT_EQ(f.groupField(5, QStringLiteral("PID")), QStringLiteral("1"));
    // A sibling's subtree is no obstacle: zoo may go under Bank.
    EXPECT_EQ(MoveTreeNode(QStringLiteral("M4"), QStringLiteral("M3"), f.db), MoveResult::Moved);
    EXPECT_EQ(f.groupField(4, QStringLiteral("PID")), QStringLiteral("3"));
    // A write that matches no row fails.
    EXPECT_EQ(MoveTreeNode(QStringLiteral("M77"), QStringLiteral("M1"), f.db), MoveResult::Failed);
    EXPECT_EQ(MoveTreeNode(QStringLiteral("12345"), QStringLiteral("M1"), f.db),
              MoveResult::Failed);
}

TEST_F(GroupTreeData, SubtreeWalkStopsOnALoopOfParents) {
    f.group(20, 21, QStringLiteral("loop a"));
    f.group(21, 20, QStringLiteral("loop b"));
    EXPECT_FALSE(IsInSubtree(20, 2, f.db));
    EXPECT_TRUE(IsInSubtree(20, 21, f.db));
    EXPECT_TRUE(IsInSubtree(6, 2, f.db));
    EXPECT_FALSE(IsInSubtree(2, 6, f.db));
}

// Groups nested far deeper than any thread's stack could follow by recursion still load, each
// once, in order; groups caught in a loop of parents are never reached from the root.
TEST(GroupTreeDepth, ADeepChainLoadsAndALoopIsNotReached) {
    VaultFixture f;
    constexpr int kDepth = 50000;
    {
        vault::Transaction tx(f.db);
        vault::Statement st = f.db.prepare(QStringLiteral(
            "insert into tabmain (ID,PID,DESCRIPT,IFEXPEND) values (?1,?2,?3,'true')"));
        for (int id = 1; id <= kDepth; ++id) {
            st.bind(1, qint64(id)).bind(2, qint64(id - 1)).bind(3, QStringLiteral("g%1").arg(id));
            st.step();
            st.reset();
        }
        // 90001 and 90002 are each other's parent
        for (int id : {90001, 90002}) {
            st.bind(1, qint64(id))
                .bind(2, qint64(id == 90001 ? 90002 : 90001))
                .bind(3, QStringLiteral("loop"));
            st.step();
            st.reset();
        }
        tx.commit();
    }
    f.item(kDepth, QStringLiteral("at the bottom"));
    const GroupTreeLoad load = LoadGroupTree(f.db);
    ASSERT_EQ(load.nodes.size(), size_t(kDepth + 1));
    for (int i = 0; i < kDepth; ++i)
        ASSERT_EQ(load.nodes[size_t(i)].parent, i - 1);
    EXPECT_EQ(load.nodes.back().text, QStringLiteral("at the bottom"));
    EXPECT_TRUE(load.nodes.back().makeVisible);
}

// Parent 0 is the root level: a group numbered 0 shows as a root group with its own items but
// no child groups, in the program's tree and in the library's list alike. Only blanks are
// trimmed from names.
TEST(GroupTreeZero, AGroupNumberedZeroIsARootWithoutChildGroups) {
    VaultFixture f;
    f.group(0, 0, QStringLiteral("zero"));
    f.group(1, 0, QStringLiteral(" \tone\t "));
    f.item(0, QStringLiteral("in zero"));
    const GroupTreeLoad load = LoadGroupTree(f.db);
    ASSERT_EQ(load.nodes.size(), size_t(3));
    EXPECT_EQ(load.nodes[0].text, QStringLiteral("\tone\t"));
    EXPECT_EQ(load.nodes[0].parent, -1);
    EXPECT_EQ(load.nodes[1].text, QStringLiteral("zero"));
    EXPECT_EQ(load.nodes[1].parent, -1);
    EXPECT_EQ(load.nodes[2].text, QStringLiteral("in zero"));
    EXPECT_EQ(load.nodes[2].parent, 1);
    const GroupTreeLoad groups = LoadGroupTree(f.db, false);
    ASSERT_EQ(groups.nodes.size(), size_t(2));
    EXPECT_EQ(groups.nodes[1].id, 0);
}
