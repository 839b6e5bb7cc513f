/*
 * Tests the vault's database helpers against a fresh temporary vault per test. Groups live in
 * tabmain (ID, PID, DESCRIPT, IFEXPEND), items in tabmx (five stored fields and LINK_ID), and
 * settings in the tabsys row with ID=1. GetField, CountRows, UpdateField and DeleteRows take the
 * column, table and condition as text; the tests show they accept only a plain "NAME=number"
 * condition and refuse anything more. Helpers that take a ScriptedDialogs report failures through
 * it, and tests count its messages. A last test runs two connections on one vault at once.
 */
#include "vault/databasefunc.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/ScrambleField.h"

#include <gtest/gtest.h>

#include <thread>

using namespace vault;

namespace {

// Members start in declaration order, so tv exists before db is opened from it; each test gets its
// own vault.
class DatabaseFunc : public ::testing::Test {
protected:
    TempVault tv;
    Connection db = tv.open();
    // Collects what would be shown to the user in ui.messages, so tests can check that a failure
    // was reported, and reported once.
    ScriptedDialogs ui;

    // AddGroup takes the parent id as text, with 0 for a root group; it returns the new id, or 0
    // on failure.
    qint32 group(const QString& name, qint32 parent = 0) {
        return AddGroup(name, QString::number(parent), db, ui);
    }
    // Inserts with a chosen ID, bypassing AddGroup, so tests can leave gaps in ids or use parents
    // that don't exist; the parameters are 1-based.
    void rawGroup(qint32 id, qint32 parent, const QString& name) {
        Statement st =
            db.prepare(QStringLiteral("insert into tabmain (ID,PID,DESCRIPT) values (?1,?2,?3)"));
        st.bind(1, qint64(id)).bind(2, qint64(parent)).bind(3, name);
        st.step();
    }
    // Gives default ItemFields when no item has that id.
    ItemFields readItem(qint64 id) {
        Statement st = db.prepare(QStringLiteral(
            "select FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx where ID=?1"));
        st.bind(1, id);
        if (!st.step())
            return {};
        // Each stored field is passed through ScrambleField with kFieldKey, and the tests below
        // compare the result with the plain text given to SaveItem.
        auto f = [&](int i) { return ScrambleField(st.text(i), kFieldKey, kFieldKey); };
        return {f(0), f(1), f(2), f(3), f(4)};
    }
};

} // namespace

// The result is the largest ID + 1, or 1 on an empty table: ids 1, 2 and 7 give 8, and with 7
// deleted the largest is 2, giving 3.
TEST_F(DatabaseFunc, NextGroupIdStartsAtOneAndFollowsTheLargest) {
    EXPECT_EQ(NextGroupId(db), 1);
    rawGroup(1, 0, QStringLiteral("a"));
    rawGroup(2, 0, QStringLiteral("b"));
    rawGroup(7, 0, QStringLiteral("c"));
    EXPECT_EQ(NextGroupId(db), 8);
    db.exec(QStringLiteral("delete from tabmain where ID=7"));
    EXPECT_EQ(NextGroupId(db), 3); // identifiers of deleted groups at the top are reused
}

// With no matching row, GetField returns kInvalidMark, a two-character text, not an empty one.
TEST_F(DatabaseFunc, GetFieldAnswersTheMarkOrTheFirstMatchingRow) {
    EXPECT_EQ(
        GetField(QStringLiteral("DESCRIPT"), QStringLiteral("tabmain"), QStringLiteral("ID=1"), db),
        QStringLiteral("无效"));
    EXPECT_EQ(kInvalidMark.size(), 2);
    rawGroup(3, 9, QStringLiteral("first"));
    // PID=9 matches both rows; the one inserted first is returned.
    rawGroup(4, 9, QStringLiteral("second"));
    EXPECT_EQ(GetField(QStringLiteral("DESCRIPT"), QStringLiteral("tabmain"),
                       QStringLiteral("PID=9"), db),
              QStringLiteral("first"));
    // A fresh vault already has the settings row; LANGUAGE is stored with a leading blank.
    EXPECT_EQ(
        GetField(QStringLiteral("LANGUAGE"), QStringLiteral("tabsys"), QStringLiteral("ID=1"), db),
        QStringLiteral(" 0"));
    EXPECT_EQ(GetField(QStringLiteral("FIELD_CHECKNEVER"), QStringLiteral("tabsys"),
                       QStringLiteral("ID=1"), db),
              QStringLiteral("0"));
    // An unknown column throws rather than returning the invalid mark.
    EXPECT_THROW(
        GetField(QStringLiteral("NOPE"), QStringLiteral("tabsys"), QStringLiteral("ID=1"), db),
        VaultError);
}

TEST_F(DatabaseFunc, CountRowsCountsMatchesAndIsZeroOnNoneOrFailure) {
    EXPECT_EQ(
        CountRows(QStringLiteral("ID"), QStringLiteral("tabmain"), QStringLiteral("PID=0"), db), 0);
    group(QStringLiteral("a"));
    group(QStringLiteral("b"));
    EXPECT_EQ(
        CountRows(QStringLiteral("ID"), QStringLiteral("tabmain"), QStringLiteral("PID=0"), db), 2);
    // An unknown table gives 0, not an exception.
    EXPECT_EQ(
        CountRows(QStringLiteral("ID"), QStringLiteral("nosuch"), QStringLiteral("PID=0"), db), 0);
    // A condition with an extra clause is refused and counts 0, not every row.
    EXPECT_EQ(CountRows(QStringLiteral("ID"), QStringLiteral("tabmain"),
                        QStringLiteral("PID=0 or 1=1"), db),
              0);
}

TEST_F(DatabaseFunc, UpdateFieldChangesOnlyTheFirstMatchAndReportsNoMatch) {
    rawGroup(1, 5, QStringLiteral("one"));
    rawGroup(2, 5, QStringLiteral("two"));
    // No row has ID=99, so the result is false.
    EXPECT_FALSE(UpdateField(QStringLiteral("DESCRIPT"), QStringLiteral("x"),
                             QStringLiteral("tabmain"), QStringLiteral("ID=99"), db));
    // PID=5 matches ids 1 and 2, but only id 1 changes, as the two reads below show.
    EXPECT_TRUE(UpdateField(QStringLiteral("DESCRIPT"), QStringLiteral("changed"),
                            QStringLiteral("tabmain"), QStringLiteral("PID=5"), db));
    EXPECT_EQ(
        GetField(QStringLiteral("DESCRIPT"), QStringLiteral("tabmain"), QStringLiteral("ID=1"), db),
        QStringLiteral("changed"));
    EXPECT_EQ(
        GetField(QStringLiteral("DESCRIPT"), QStringLiteral("tabmain"), QStringLiteral("ID=2"), db),
        QStringLiteral("two"));
    EXPECT_TRUE(UpdateField(QStringLiteral("EXPEND"), QStringLiteral("1"), QStringLiteral("tabsys"),
                            QStringLiteral("ID=1"), db));
    EXPECT_EQ(
        GetField(QStringLiteral("EXPEND"), QStringLiteral("tabsys"), QStringLiteral("ID=1"), db),
        QStringLiteral("1"));
}

// Names and conditions never reach the SQL text unchecked; values are bound as typed.
TEST_F(DatabaseFunc, HostileNamesConditionsAndValuesAreInert) {
    rawGroup(1, 0, QStringLiteral("one"));
    rawGroup(2, 0, QStringLiteral("two"));
    struct Case {
        const char* column;
        const char* table;
        const char* condition;
    } refused[] = {
        {"DESCRIPT", "tabmain", "ID=1 or 1=1"},
        {"DESCRIPT", "tabmain", "ID=1; drop table tabmx"},
        {"DESCRIPT=DESCRIPT", "tabmain", "ID=1"},
        {"DESCRIPT", "tabmain where 1=1 --", "ID=1"},
        {"DESCRIPT", "tabmain", "DESCRIPT='one'"},
    };
    // Each case adds a clause, a second statement, or text around a name, or compares a text
    // column. Each must return false without changing anything.
    for (const Case& c : refused)
        EXPECT_FALSE(UpdateField(QLatin1String(c.column), QStringLiteral("x"),
                                 QLatin1String(c.table), QLatin1String(c.condition), db))
            << c.column << " / " << c.table << " / " << c.condition;
    // The value is bound as a parameter, so it is stored word for word in row 2 and row 1 is still
    // there.
    const QString hostile = QStringLiteral("x'); delete from tabmain; --");
    EXPECT_TRUE(UpdateField(QStringLiteral("DESCRIPT"), hostile, QStringLiteral("tabmain"),
                            QStringLiteral("ID=2"), db));
    EXPECT_EQ(
        GetField(QStringLiteral("DESCRIPT"), QStringLiteral("tabmain"), QStringLiteral("ID=1"), db),
        QStringLiteral("one"));
    EXPECT_EQ(
        GetField(QStringLiteral("DESCRIPT"), QStringLiteral("tabmain"), QStringLiteral("ID=2"), db),
        hostile);
}

TEST_F(DatabaseFunc, SaveItemAddsAndEditsAllFiveFieldsAndTheGroup) {
    const qint32 g1 = group(QStringLiteral("g1"));
    const qint32 g2 = group(QStringLiteral("g2"));
    // Arguments: the mode, the five fields, the item id as text (ignored by "add"), and the group
    // id as text.
    ASSERT_TRUE(SaveItem(QStringLiteral("add"),
                         {QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("id"),
                          QStringLiteral("pw"), QStringLiteral("m\r\nline")},
                         QStringLiteral("12345"), QString::number(g1), db, ui));
    const qint64 id = db.lastInsertId();
    EXPECT_NE(id, 12345); // the identifier is ignored when adding
    // A CR LF inside the memo survives the round trip.
    EXPECT_EQ(readItem(id).memo, QStringLiteral("m\r\nline"));

    ASSERT_TRUE(SaveItem(QStringLiteral("edit"),
                         {QStringLiteral("D"), QStringLiteral("U"), QStringLiteral("I"),
                          QStringLiteral("P"), QStringLiteral("M")},
                         QString::number(id), QString::number(g2), db, ui));
    const ItemFields f = readItem(id);
    EXPECT_EQ(QStringList({f.description, f.address, f.userId, f.password, f.memo}),
              QStringList({"D", "U", "I", "P", "M"}));
    // Editing also moves the item to g2; the count below shows it was moved, not copied.
    EXPECT_EQ(GetField(QStringLiteral("LINK_ID"), QStringLiteral("tabmx"),
                       QStringLiteral("ID=%1").arg(id), db),
              QString::number(g2));
    EXPECT_EQ(CountRows(QStringLiteral("ID"), QStringLiteral("tabmx"),
                        QStringLiteral("LINK_ID=%1").arg(g2), db),
              1);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(DatabaseFunc, SaveItemReportsFailuresToTheUserAndTheCaller) {
    // Editing a missing item (id 999) fails.
    EXPECT_FALSE(SaveItem(QStringLiteral("edit"), {QStringLiteral("d"), {}, {}, {}, {}},
                          QStringLiteral("999"), QStringLiteral("1"), db, ui));
    // A group id that is not a number fails.
    EXPECT_FALSE(SaveItem(QStringLiteral("add"), {QStringLiteral("d"), {}, {}, {}, {}}, {},
                          QStringLiteral("x"), db, ui));
    // Each failure was reported to the user once.
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(
        CountRows(QStringLiteral("ID"), QStringLiteral("tabmx"), QStringLiteral("LINK_ID=1"), db),
        0);
}

TEST_F(DatabaseFunc, AddGroupAppendsCollapsedRowsWithGrowingIds) {
    const qint32 a = group(QStringLiteral("New Group"));
    const qint32 b = group(QStringLiteral("child"), a);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(
        GetField(QStringLiteral("PID"), QStringLiteral("tabmain"), QStringLiteral("ID=2"), db),
        QStringLiteral("1"));
    EXPECT_EQ(
        GetField(QStringLiteral("IFEXPEND"), QStringLiteral("tabmain"), QStringLiteral("ID=2"), db),
        QStringLiteral("false"));
    // A parent id that is not a number gives 0 and one message.
    EXPECT_EQ(AddGroup(QStringLiteral("bad"), QStringLiteral("parent?"), db, ui), 0);
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(DatabaseFunc, SaveLogoffSettingsWritesTheSettingsRow) {
    // Arguments: the logoff delay as text, the never flag and the exit flag, written to
    // FIELD_COUNT, FIELD_CHECKNEVER and FIELD_EXITAPP.
    ASSERT_TRUE(SaveLogoffSettings(QStringLiteral("45"), 1, 1, db, ui));
    EXPECT_EQ(GetField(QStringLiteral("FIELD_COUNT"), QStringLiteral("tabsys"),
                       QStringLiteral("ID=1"), db),
              QStringLiteral("45"));
    EXPECT_EQ(GetField(QStringLiteral("FIELD_CHECKNEVER"), QStringLiteral("tabsys"),
                       QStringLiteral("ID=1"), db),
              QStringLiteral("1"));
    EXPECT_EQ(GetField(QStringLiteral("FIELD_EXITAPP"), QStringLiteral("tabsys"),
                       QStringLiteral("ID=1"), db),
              QStringLiteral("1"));
    // With the settings row gone, there is no row to update, so saving fails and is reported.
    db.exec(QStringLiteral("delete from tabsys"));
    EXPECT_FALSE(SaveLogoffSettings(QStringLiteral("45"), 0, 0, db, ui));
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(DatabaseFunc, DeleteRowsRemovesOnlyTheNamedRow) {
    const qint32 parent = group(QStringLiteral("parent"));
    const qint32 child = group(QStringLiteral("child"), parent);
    ASSERT_TRUE(SaveItem(QStringLiteral("add"), {QStringLiteral("item"), {}, {}, {}, {}}, {},
                         QString::number(parent), db, ui));
    // Only the parent's own row goes: its child group and its item both stay.
    ASSERT_TRUE(DeleteRows(QStringLiteral("tabmain"), QStringLiteral("ID=%1").arg(parent), db, ui));
    EXPECT_EQ(CountRows(QStringLiteral("ID"), QStringLiteral("tabmain"),
                        QStringLiteral("ID=%1").arg(child), db),
              1);
    EXPECT_EQ(CountRows(QStringLiteral("ID"), QStringLiteral("tabmx"),
                        QStringLiteral("LINK_ID=%1").arg(parent), db),
              1);
    // "1=1" is not a NAME=number condition, so it is refused and reported once.
    EXPECT_FALSE(DeleteRows(QStringLiteral("tabmain"), QStringLiteral("1=1"), db, ui));
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(DatabaseFunc, DeleteGroupLiftsChildGroupsToItsParent) {
    const qint32 top = group(QStringLiteral("top"));
    const qint32 middle = group(QStringLiteral("middle"), top);
    const qint32 leaf = group(QStringLiteral("leaf"), middle);
    // Deleting middle gives leaf the parent of middle, which is top.
    ASSERT_TRUE(DeleteGroup(middle, db, ui));
    EXPECT_EQ(GetField(QStringLiteral("PID"), QStringLiteral("tabmain"),
                       QStringLiteral("ID=%1").arg(leaf), db),
              QString::number(top));
    // Deleting top then moves leaf up to the root, PID 0, leaving it the only root group.
    ASSERT_TRUE(DeleteGroup(top, db, ui));
    EXPECT_EQ(GetField(QStringLiteral("PID"), QStringLiteral("tabmain"),
                       QStringLiteral("ID=%1").arg(leaf), db),
              QStringLiteral("0"));
    EXPECT_EQ(
        CountRows(QStringLiteral("ID"), QStringLiteral("tabmain"), QStringLiteral("PID=0"), db), 1);
}

// Two writers on one vault, each with its own connection, as the program and the library are:
// every row of both is there afterwards and group identifiers stay unique.
TEST(DatabaseFuncConcurrency, TwoWritersLoseNothing) {
    TempVault tv;
    // 150 groups and 150 items per writer, so 300 of each are expected.
    constexpr int kEach = 150;
    auto writer = [&](const QString& prefix) {
        // Each thread opens its own connection and dialogs; the only thing shared is the vault
        // file in tv.
        Connection db = tv.open();
        ScriptedDialogs ui;
        for (int i = 0; i < kEach; ++i) {
            // The new group id is used at once as the item's group; if the writers were ever given
            // the same id, count(distinct ID) below would come up short.
            const qint32 g = AddGroup(prefix + QString::number(i), QStringLiteral("0"), db, ui);
            SaveItem(QStringLiteral("add"), {prefix, {}, {}, {}, {}}, {}, QString::number(g), db,
                     ui);
        }
        // Any message means one of this writer's writes failed.
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('\n')).toStdString();
    };
    std::thread a(writer, QStringLiteral("a"));
    std::thread b(writer, QStringLiteral("b"));
    a.join();
    b.join();
    // A new connection opened after both joins sees what both writers stored.
    Connection db = tv.open();
    Statement groups =
        db.prepare(QStringLiteral("select count(*), count(distinct ID) from tabmain"));
    ASSERT_TRUE(groups.step());
    // count(*) and count(distinct ID) must both be 300, so no group was lost and no id was given
    // twice.
    EXPECT_EQ(groups.integer(0), 2 * kEach);
    EXPECT_EQ(groups.integer(1), 2 * kEach);
    Statement items = db.prepare(QStringLiteral("select count(*) from tabmx"));
    ASSERT_TRUE(items.step());
    EXPECT_EQ(items.integer(0), 2 * kEach);
}
