/*
 * Checks the search helpers without any dialog: DescriptionSearch over a list of node texts,
 * MatchingNodes that maps a result line back to node positions, and FieldSearch over the items
 * stored in a temporary vault. The field tests save items through the fixture's item helper and
 * then search a freshly opened item set each time, so every search sees all the saves made before
 * it.
 */
#include "app/tools/ItemSearch.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/ScrambleField.h"
#include "vault/databasefunc.h"

#include <gtest/gtest.h>

using namespace tessel;

namespace {

class FieldSearchTest : public ::testing::Test {
protected:
    TempVault tv;
    vault::Connection db = tv.open();
    ScriptedDialogs ui;

    // Saves f as a new item in the given group; ASSERT_TRUE inside a void helper only leaves the
    // helper, so the calling test goes on after a refused save.
    void item(const vault::ItemFields& f, const QString& group = QStringLiteral("1")) {
        ASSERT_TRUE(vault::SaveItem(QStringLiteral("add"), f, {}, group, db, ui));
    }
};

} // namespace

TEST(DescriptionSearchTest, MatchesExactSubstringsInTreeOrder) {
    const QStringList nodes = {QStringLiteral("Mail"),  QStringLiteral("ABC shop"),
                               QStringLiteral(""),      QStringLiteral("abc bank"),
                               QStringLiteral(" abc "), QStringLiteral("abc bank")};
    const struct {
        QString key;
        QStringList found;
    } cases[] = {
        {QStringLiteral("abc"),
         {"abc bank", " abc ", "abc bank"}}, // case-sensitive, duplicates kept
        {QStringLiteral("ABC"), {"ABC shop"}},
        {QStringLiteral(" abc "), {" abc "}}, // no trimming
        {QStringLiteral("a*c"), {}},          // no wildcards
        {QString(),
         {"Mail", "ABC shop", "abc bank", " abc ", "abc bank"}}, // empty key: non-empty texts
    };
    // advanced counts progress callbacks and must equal the node count, the empty text included,
    // so progress moves once per node whether or not it matches.
    for (const auto& c : cases) {
        int advanced = 0;
        EXPECT_EQ(DescriptionSearch(nodes, c.key, [&] { ++advanced; }), c.found)
            << c.key.toStdString();
        EXPECT_EQ(advanced, nodes.size());
    }
    // An empty node list gives no results, and the progress callback may be left out.
    EXPECT_TRUE(DescriptionSearch(QStringList(), QStringLiteral("x")).isEmpty());
}

TEST(MatchingNodesTest, FindsEveryEqualNodeAndNothingForAStaleLine) {
    const QStringList nodes = {QStringLiteral("Bank"), QStringLiteral("Mail"),
                               QStringLiteral("Bank"), QStringLiteral("Bank ")};
    // Only exact, case-sensitive equality counts: "bank" and the trailing space in "Bank " both
    // fail, and positions are zero-based.
    EXPECT_EQ(MatchingNodes(nodes, QStringLiteral("Bank")), (QList<int>{0, 2}));
    EXPECT_EQ(MatchingNodes(nodes, QStringLiteral("bank")), QList<int>{});
    EXPECT_EQ(MatchingNodes(nodes, QStringLiteral("Gone")), QList<int>{});
}

TEST_F(FieldSearchTest, FindsAKeyInAnyFieldAndListsTheDescriptionOnce) {
    item({QStringLiteral("Bank"), QStringLiteral("https://bank.example"), QStringLiteral("joe"),
          QStringLiteral("joe-secret"), QStringLiteral("joe again")});
    item({QStringLiteral("Mail"), QString(), QString(), QStringLiteral("TopSecret"), QString()});
    item({QStringLiteral("Shop"), QString(), QString(), QString(), QStringLiteral("memo")});
    // joe occurs in three of Bank's fields, yet Bank is listed only once.
    EXPECT_EQ(FieldSearch(vault::Items::Open(db), QStringLiteral("joe")), QStringList{"Bank"});
    // "Secret" matches Mail's TopSecret, while Bank holds only the lower-case "secret", so the
    // case of the key decides which item is found.
    EXPECT_EQ(FieldSearch(vault::Items::Open(db), QStringLiteral("Secret")),
              QStringList{"Mail"}); // the description, not the password
    EXPECT_EQ(FieldSearch(vault::Items::Open(db), QStringLiteral("secret")), QStringList{"Bank"});
    EXPECT_EQ(FieldSearch(vault::Items::Open(db), QStringLiteral("mem")), QStringList{"Shop"});
    EXPECT_EQ(FieldSearch(vault::Items::Open(db), QStringLiteral("nowhere")), QStringList{});
}

TEST_F(FieldSearchTest, DuplicatesAreListedTwiceInStoredOrderAndEmptyKeySkipsEmptyItems) {
    item({QStringLiteral("Twin"), QStringLiteral("x"), {}, {}, {}}, QStringLiteral("1"));
    item({QStringLiteral("Twin"), QStringLiteral("x"), {}, {}, {}}, QStringLiteral("2"));
    item({QStringLiteral("b"), {}, {}, {}, {}});
    item({QStringLiteral("a"), {}, {}, {}, {}});
    item({});
    // The empty key lists every item except the one whose description is empty: five saved, four
    // listed.
    const QStringList all = FieldSearch(vault::Items::Open(db), QString());
    EXPECT_EQ(all.size(), 4);
    EXPECT_EQ(all.count(QStringLiteral("Twin")), 2);
    QStringList stored;
    // Builds the expected list from the table itself, ordered by FIELD_1 and passed through
    // ScrambleField, then drops the empty description; FieldSearch must return exactly this order.
    vault::Statement st = db.prepare(QStringLiteral("select FIELD_1 from tabmx order by FIELD_1"));
    while (st.step())
        stored << vault::ScrambleField(st.text(0), vault::kFieldKey, vault::kFieldKey);
    stored.removeAll(QString());
    EXPECT_EQ(all, stored);
    EXPECT_EQ(FieldSearch(vault::Items::Open(db), QStringLiteral("x")),
              (QStringList{"Twin", "Twin"}));
}

TEST_F(FieldSearchTest, AnEmptyVaultFindsNothingAndAClosedOneThrows) {
    // An empty vault gives an empty list rather than an error; only the closed connection throws
    // VaultError.
    EXPECT_TRUE(FieldSearch(vault::Items::Open(db), QString()).isEmpty());
    db.close();
    EXPECT_THROW(FieldSearch(vault::Items::Open(db), QStringLiteral("x")), vault::VaultError);
}
