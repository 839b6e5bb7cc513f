/*
 * Tests ScrambleField with kFieldKey as both keys. It is checked to be its own inverse and to keep
 * the length, zero and the key code unit swap places, ASCII never stays ASCII, and each key
 * touches one byte. It is then run through SaveItem and a new connection to show the file keeps
 * every code unit. A last test shows that SQL order on FIELD_1 follows the scrambled code units,
 * not the plain text.
 */
#include "vault/ScrambleField.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/databasefunc.h"

#include <gtest/gtest.h>

using namespace vault;

namespace {

// Holds code units that do not form valid UTF-16, such as lone and out-of-order surrogates, next
// to a real surrogate pair, so the round trip tests whether the file keeps them.
QString awkward() {
    QString s;
    s += QChar(0x0000);           // becomes the key in both bytes
    s += QChar(char16_t(0xD3D3)); // both bytes equal the key: becomes 0
    s += QChar(char16_t(0xD800)); // lone high surrogate
    s += QChar(char16_t(0xDC00)); // lone low surrogate, out of order
    s += QStringLiteral("a");
    s += QChar(char16_t(0xFFFF));
    s += QString::fromUtf8("\xF0\x9F\x94\x91"); // a real surrogate pair
    s += QStringLiteral("无效");
    return s;
}

} // namespace

TEST(ScrambleField, IsItsOwnInverseAndKeepsTheLength) {
    const QString s = awkward();
    // The empty string case checks that scrambling nothing gives nothing.
    const QString scrambled = ScrambleField(s, kFieldKey, kFieldKey);
    EXPECT_EQ(scrambled.size(), s.size());
    EXPECT_EQ(ScrambleField(scrambled, kFieldKey, kFieldKey), s);
    EXPECT_EQ(ScrambleField(QString(), kFieldKey, kFieldKey), QString());
}

// With key byte 0xD3, each byte is XORed with it, so 0xD3D3 becomes 0 and 0 becomes 0xD3D3.
TEST(ScrambleField, KeyBytesAndZeroSwapPlaces) {
    EXPECT_EQ(ScrambleField(QString(QChar(char16_t(0xD3D3))), kFieldKey, kFieldKey)[0].unicode(),
              0);
    EXPECT_EQ(ScrambleField(QString(QChar(char16_t(0))), kFieldKey, kFieldKey)[0].unicode(),
              0xD3D3);
}

TEST(ScrambleField, AsciiNeverStaysAscii) {
    const QString s = ScrambleField(QStringLiteral("plain"), kFieldKey, kFieldKey);
    for (QChar c : s)
        EXPECT_GT(c.unicode(), 0x7F);
    // 'p' is 0x70 and 0x70 ^ 0xD3 is 0xA3, so the first unit is 0xD3A3; an ASCII unit's high byte
    // 0 always turns into 0xD3.
    EXPECT_EQ(s[0].unicode(), (0xD3 << 8) | ('p' ^ 0xD3));
}

TEST(ScrambleField, HighKeyOnlyTouchesTheHighByte) {
    // 'A' is 0x41: keys (0, 1) give 0x0141, so the third argument changes only the high byte, and
    // keys (1, 0) give 0x40, so the second changes only the low byte.
    EXPECT_EQ(ScrambleField(QStringLiteral("A"), 0, 1)[0].unicode(), 0x0141);
    EXPECT_EQ(ScrambleField(QStringLiteral("A"), 1, 0)[0].unicode(), 0x0040);
}

// Every code unit written through SaveItem comes back from the file exactly, in every field.
TEST(ScrambleField, AwkwardCodeUnitsRoundTripThroughTheFile) {
    TempVault tv;
    ScriptedDialogs ui;
    const QString s = awkward();
    {
        Connection db = tv.open();
        const qint32 g = AddGroup(QStringLiteral("g"), QStringLiteral("0"), db, ui);
        // Each field gets a different slice, so a mix-up between columns would show.
        ASSERT_TRUE(SaveItem(QStringLiteral("add"), {s, s + s, s.left(3), s.right(2), s}, {},
                             QString::number(g), db, ui));
    }
    // The first connection is closed at the end of the block, so this read sees the stored bytes
    // and not the text held in memory.
    Connection db = tv.open(); // a new connection reads what is on disk
    Statement st =
        db.prepare(QStringLiteral("select FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx"));
    ASSERT_TRUE(st.step());
    const QString expected[] = {s, s + s, s.left(3), s.right(2), s};
    for (int i = 0; i < 5; ++i) {
        const QString stored = st.text(i);
        // The column holds scrambled text, so unscrambling it must give back what was typed.
        EXPECT_EQ(ScrambleField(stored, kFieldKey, kFieldKey), expected[i]) << "field " << i + 1;
        // scrambling the unscrambled value again reproduces the stored value
        EXPECT_EQ(ScrambleField(ScrambleField(stored, kFieldKey, kFieldKey), kFieldKey, kFieldKey),
                  stored);
    }
    EXPECT_TRUE(ui.messages.isEmpty());
}

// "order by FIELD_1" orders by the stored scrambled value in code-unit order.
TEST(ScrambleField, OrderByFieldOneIsCodeUnitOrderOfTheScrambledText) {
    TempVault tv;
    ScriptedDialogs ui;
    Connection db = tv.open();
    // 0xD3D3 scrambles to code unit 0 and the empty string stays empty, which puts them at the
    // front of the expected order.
    const QStringList descriptions = {QStringLiteral("b"),
                                      QStringLiteral("Zeta"),
                                      QString(QChar(char16_t(0xD3D3))),
                                      QStringLiteral("äpfel"),
                                      QStringLiteral("中文"),
                                      QStringLiteral("a"),
                                      QString()};
    for (const QString& d : descriptions)
        ASSERT_TRUE(
            SaveItem(QStringLiteral("add"), {d, {}, {}, {}, {}}, {}, QStringLiteral("1"), db, ui));

    QStringList scrambled;
    for (const QString& d : descriptions)
        scrambled << ScrambleField(d, kFieldKey, kFieldKey);
    // The sort compares raw 16-bit values, the order the database is expected to use for the
    // stored text.
    std::sort(scrambled.begin(), scrambled.end(), [](const QString& x, const QString& y) {
        return std::lexicographical_compare(
            x.begin(), x.end(), y.begin(), y.end(),
            [](QChar p, QChar q) { return p.unicode() < q.unicode(); });
    });

    Statement st =
        db.prepare(QStringLiteral("select FIELD_1 from tabmx where LINK_ID=?1 order by FIELD_1"));
    // The items were saved under group "1", so binding 1 to LINK_ID selects exactly them.
    st.bind(1, qint64(1));
    QStringList read;
    while (st.step())
        read << st.text(0);
    EXPECT_EQ(read, scrambled);
}
