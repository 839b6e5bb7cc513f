// The sealed form of a vault: the one item store over both forms, the master password check,
// filing without the password, the changes of form and password, and damaged sealing data.
#include "vault/SealedVault.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/Items.h"
#include "vault/Sealing.h"
#include "vault/VaultFile.h"
#include "vault/databasefunc.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace vault;

namespace {

// The master password every fixture vault is created with and unlocked by; the rewrap and
// conversion tests compare other texts against it.
const QString kPassword = QStringLiteral("468");

// A sealed vault made with the least Argon2id cost, so that each unlock is quick.
class Sealed : public ::testing::Test {
protected:
    // Declared before path because members are initialized in declaration order and path is built
    // from dir's folder; the vault file goes away with dir at the end of each test.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("v.ovk"));
    // Handed to every AddGroup and save call as the place dialogs and failures go.
    ScriptedDialogs ui;

    // Creates the sealed vault at path with the cheapest key derivation and opens a plain
    // connection to it; rows are visible on that connection, but no field text can be read until
    // unlock supplies keys.
    Connection create(const QString& password = kPassword) {
        CreateSealedVault(path, password, LeastSealCost());
        return Connection::open(path);
    }
    // EXPECT rather than ASSERT lets the test go on, and the error text of a failed unlock is
    // printed beside the failure.
    FieldKeys unlock(Connection& db, const QString& password = kPassword) {
        UnlockResult r = Unlock(db, password);
        EXPECT_EQ(r.status, UnlockResult::Status::Unlocked) << r.error.toStdString();
        return r.keys;
    }
    // Adds a group under parent "0" and returns its ID, which the tests turn into the text that
    // save takes as the group.
    qint32 group(Connection& db, const QString& name = QStringLiteral("g")) {
        return AddGroup(name, QStringLiteral("0"), db, ui);
    }
    // Reads one column of one tabmx row as the raw stored bytes, going around Items, so tests can
    // inspect sealed values; a missing row gives an empty array.
    QByteArray rawField(Connection& db, qint64 id, const char* column) {
        Statement st = db.prepare(
            QStringLiteral("select %1 from tabmx where ID=?1").arg(QLatin1String(column)));
        st.bind(1, id);
        return st.step() ? st.blob(0) : QByteArray();
    }
    // Overwrites one stored column directly, which is how tests plant damaged or swapped sealed
    // values that Items must then cope with.
    void setRaw(Connection& db, qint64 id, const char* column, const QByteArray& value) {
        Statement st = db.prepare(
            QStringLiteral("update tabmx set %1=?1 where ID=?2").arg(QLatin1String(column)));
        st.bindBlob(1, value).bind(2, id);
        st.step();
    }
};

// Derives all five field values from the description, so any item read back can be checked against
// fieldsOf(its own description); field n is stored in column FIELD_n+1, so the password "x!pw"
// lands in FIELD_4.
ItemFields fieldsOf(const QString& d) {
    return {d, d + QStringLiteral("://addr"), d + QStringLiteral(".user"),
            d + QStringLiteral("!pw"), d + QStringLiteral(" memo")};
}

// Gathers a walk in description order into a vector so the order and contents can be compared
// after the walk.
std::vector<Item> all(const Items& items) {
    std::vector<Item> out;
    items.forEach(Items::Order::Description, [&](const Item& i) { out.push_back(i); });
    return out;
}

} // namespace

TEST_F(Sealed, ItemsComeBackWholeInTheOrderOfTheirDescriptions) {
    Connection db = create();
    const Items items(db, unlock(db));
    const QString g = QString::number(group(db));
    // Code-unit order: upper case before lower case, "é" (U+00E9) after "z", a surrogate pair
    // after everything in the basic plane below U+D800, a lone surrogate kept exactly.
    const QStringList descriptions = {
        QStringLiteral("zebra"), QStringLiteral("Apple"),
        QStringLiteral("é"),     QString::fromUtf16(u"\U0001F511 key"),
        QStringLiteral("apple"), QString(QChar(0xDC00))};
    for (const QString& d : descriptions)
        ASSERT_TRUE(items.save(QStringLiteral("add"), fieldsOf(d), {}, g, ui));
    // The expected order sorts by raw UTF-16 code units, not by locale: "Apple" (0x41) < "apple"
    // (0x61) < "zebra" < "é" (0xE9) < the key emoji, whose first unit 0xD83D is below the lone
    // 0xDC00, so the lone surrogate comes last.
    QStringList expected = descriptions;
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
    });
    QStringList listed;
    // Each listed item must carry all five fields intact and no unreadable bits, and the
    // descriptions must come in exactly the sorted order.
    for (const Item& item : all(items)) {
        listed << item.fields.description;
        const ItemFields want = fieldsOf(item.fields.description);
        for (int f = 0; f < kItemFieldCount; ++f)
            EXPECT_EQ(item.fields[f], want[f]);
        EXPECT_EQ(item.unreadable, 0u);
    }
    EXPECT_EQ(listed, expected);
    // forEachDescription is a second walk that must give the same order as forEach by Description.
    QStringList tree;
    items.forEachDescription([&](const Item& item) { tree << item.fields.description; });
    EXPECT_EQ(tree, expected);
}

// A field is sealed as UTF-8 when that keeps it exactly and is not longer, else as UTF-16
// code units; either way it comes back exactly, bound to its column.
TEST(SealedField, AnyTextComesBackExactlyFromTheFewestBytes) {
    const GuardedKey key = GuardedKey::Random(kVaultKeySize);
    constexpr int kOverhead = 1 + 24 + 16; // tag, nonce, authenticator
    // The byte counts follow the rule above: "Pâté" is 6 bytes in UTF-8 against 8 in UTF-16; "密码本"
    // is 9 against 6, so UTF-16 wins; "пароль" ties at 12 and the tie goes to UTF-8; the lone
    // surrogate has no exact UTF-8 form, so it takes 3 code units, 6 bytes.
    const struct {
        const char* what;
        QString text;
        int bytes; // of the sealed text
    } cases[] = {
        {"empty", QString(), 0},
        {"ASCII", QStringLiteral("https://bank.example/login"), 26},
        {"Latin-1", QStringLiteral("Pâté"), 6},
        {"Cyrillic", QStringLiteral("пароль"), 12},
        {"CJK, shorter in code units", QStringLiteral("密码本"), 6},
        {"surrogate pair", QString::fromUtf16(u"\U0001F511"), 4},
        {"lone surrogate", QString(QChar(0xD800)) + QStringLiteral("ab"), 6},
        {"embedded NUL", QString::fromUtf16(u"a\0b", 3), 3},
        {"longer than the stack buffer", QString(3000, QChar(u'x')), 3000},
        {"long Cyrillic", QString(700, QChar(0x0416)), 1400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The column name is bound into the sealed value, so opening the same bytes under FIELD_3
        // below must fail even with the right key.
        const QByteArray sealed = SealField(key, "FIELD_2", c.text);
        // Every sealed field costs 41 bytes on top of its text's bytes, even when the text is
        // empty.
        EXPECT_EQ(sealed.size(), kOverhead + c.bytes);
        const std::optional<QString> back =
            OpenField(key, "FIELD_2", sealed.constData(), size_t(sealed.size()));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, c.text);
        EXPECT_FALSE(OpenField(key, "FIELD_3", sealed.constData(), size_t(sealed.size())));
    }
}

TEST_F(Sealed, EachWriteUsesAFreshNonceAndNoFieldIsStoredPlain) {
    Connection db = create();
    const Items items(db, unlock(db));
    const QString g = QString::number(group(db));
    ASSERT_TRUE(items.save(QStringLiteral("add"), fieldsOf(QStringLiteral("same")), {}, g, ui));
    ASSERT_TRUE(items.save(QStringLiteral("add"), fieldsOf(QStringLiteral("same")), {}, g, ui));
    // Rows 1 and 2 hold identical text, so their differing stored bytes show that each write draws
    // a new nonce.
    const QByteArray a = rawField(db, 1, "FIELD_4"), b = rawField(db, 2, "FIELD_4");
    EXPECT_NE(a, b);
    // Neither the UTF-8 form of the password nor the UTF-16 bytes of "same" (4 code units, 8
    // bytes) may appear in the stored value.
    EXPECT_FALSE(a.contains("same!pw"));
    EXPECT_FALSE(a.contains(QByteArray::fromRawData(reinterpret_cast<const char*>(u"same"), 8)));
    // Editing row 1 with unchanged text must still change its stored bytes.
    ASSERT_TRUE(items.save(QStringLiteral("edit"), fieldsOf(QStringLiteral("same")),
                           QStringLiteral("1"), g, ui));
    EXPECT_NE(rawField(db, 1, "FIELD_4"), a);
}

TEST_F(Sealed, AFieldThatFailsAuthenticationIsUnreadableAndTheOthersStillOpen) {
    Connection db = create();
    const Items items(db, unlock(db));
    const QString g = QString::number(group(db));
    for (const char* d : {"one", "two", "three"})
        ASSERT_TRUE(items.save(QStringLiteral("add"), fieldsOf(QLatin1String(d)), {}, g, ui));
    const QByteArray memo = rawField(db, 1, "FIELD_5");
    struct Damage {
        const char* what;
        QByteArray value;
    };
    QByteArray flipped = memo;
    // Flipping the lowest bit of the last byte changes the sealed memo by one bit while keeping
    // its length.
    flipped[memo.size() - 1] = char(flipped[memo.size() - 1] ^ 1);
    // Each damage replaces only row 1's memo; the description and the other fields of that row
    // must still open.
    const std::vector<Damage> damages = {
        {"one bit flipped", flipped},
        {"cut short", memo.left(memo.size() - 5)},
        {"cut to its tag byte", memo.left(1)},
        {"empty", QByteArray()},
        {"another column's value", rawField(db, 1, "FIELD_4")},
        {"another item's value", rawField(db, 2, "FIELD_5")}, // still authentic: same column
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        setRaw(db, 1, "FIELD_5", d.value);
        const std::optional<Item> item = items.read(1);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->fields.description, QStringLiteral("one"));
        if (QByteArray(d.what) == "another item's value") {
            EXPECT_TRUE(item->readable(4)); // nonces do not bind a field to its row
            continue;
        }
        // Every other damage must leave the memo empty and set bit 4, the memo's bit in
        // unreadable, while row 3 still reads normally.
        EXPECT_FALSE(item->readable(4));
        EXPECT_TRUE(item->fields.memo.isEmpty()); // never garbage
        EXPECT_EQ(item->unreadable, 1u << 4);
        EXPECT_EQ(items.read(3)->fields.memo, QStringLiteral("three memo"));
    }
}

// Walks over many items open their fields in batches on every core: every walk must hand over
// each item once, whole, in its order, with boxes filed by the library and damaged fields
// among them, across the batches' and the threads' boundaries.
TEST_F(Sealed, WalksOverManyItemsHandOverEveryItemWholeAcrossBatches) {
    Connection db = create();
    const FieldKeys keys = unlock(db);
    const Items items(db, keys);
    const Items library(db, FilingKeys(db));
    const QString g = QString::number(group(db));
    constexpr int kCount = 9001; // more than two batches
    {
        // One transaction around all 9001 inserts, committed once at the end.
        Transaction t(db);
        for (int i = 0; i < kCount; ++i) {
            // Every 97th item filed through the library, as a sealed box.
            const Items& writer = i % 97 == 0 ? library : items;
            // Descriptions count down with five-digit zero padding: row 1 gets "d09001" and row
            // 9001 gets "d00001", so text order is the reverse of ID order; without the padding
            // "d10" would sort before "d9".
            ASSERT_TRUE(writer.save(
                QStringLiteral("add"),
                fieldsOf(QStringLiteral("d%1").arg(kCount - i, 5, 10, QLatin1Char('0'))), {}, g,
                ui));
        }
        t.commit();
    }
    // Damaged fields around a batch's end and in the middle of one.
    const std::vector<qint64> damaged = {4096, 4097, 5000};
    for (const qint64 id : damaged)
        setRaw(db, id, "FIELD_3", rawField(db, id, "FIELD_3").left(20));
    // Compares what a walk handed over with a fresh single read of the same ID; an ASSERT inside
    // it ends only this call, not the test.
    const auto check = [&](const Item& item) {
        const std::optional<Item> one = items.read(item.id);
        ASSERT_TRUE(one);
        const bool hurt = std::find(damaged.begin(), damaged.end(), item.id) != damaged.end();
        EXPECT_EQ(item.unreadable, hurt ? 1u << 2 : 0u) << item.id;
        EXPECT_EQ(item.groupId, one->groupId);
        for (int f = 0; f < kItemFieldCount; ++f)
            EXPECT_EQ(item.fields[f], one->fields[f]) << item.id << " field " << f;
    };
    std::vector<qint64> stored, byDescription, withKey, descriptions;
    // Only the Stored walk is checked field by field; the other walks are checked for their order.
    items.forEach(Items::Order::Stored, [&](const Item& item) {
        stored.push_back(item.id);
        check(item);
    });
    items.forEach(Items::Order::Description,
                  [&](const Item& item) { byDescription.push_back(item.id); });
    items.forEachWithKey(
        [&](const Item& item, const Items::OrderKey&) { withKey.push_back(item.id); });
    items.forEachDescription([&](const Item& item) {
        descriptions.push_back(item.id);
        EXPECT_EQ(item.fields.description, items.read(item.id)->fields.description);
    });
    // ascending holds 1 to 9001 and descending holds its reverse: the IDs in stored order and in
    // description order.
    std::vector<qint64> ascending(kCount), descending(kCount);
    std::iota(ascending.begin(), ascending.end(), 1);
    std::reverse_copy(ascending.begin(), ascending.end(), descending.begin());
    EXPECT_EQ(stored, ascending);
    EXPECT_EQ(withKey, ascending);
    EXPECT_EQ(byDescription, descending); // descriptions were written counting down
    EXPECT_EQ(descriptions, descending);
}

TEST_F(Sealed, MasterPasswordsUnlockOnlyWithExactlyTheRightText) {
    struct Case {
        const char* name;
        QString right;
        std::vector<QString> wrong;
    };
    const QString longOne = QStringLiteral("correct horse battery staple and more words");
    const std::vector<Case> cases = {
        {"Cyrillic",
         QStringLiteral("пароль"),
         {QStringLiteral("??????"), QStringLiteral("Пароль"), QStringLiteral("парол")}},
        {"Greek",
         QStringLiteral("κωδικός"),
         {QStringLiteral("κωδικος"), QStringLiteral("???????")}},
        {"Chinese", QStringLiteral("密码口令"), {QStringLiteral("密码"), QStringLiteral("????")}},
        {"longer than 30",
         longOne,
         {longOne.left(30), longOne.left(42), longOne + QLatin1Char(' '), longOne.toUpper()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own vault because the right password is fixed when the vault is
        // created.
        QTemporaryDir d;
        const QString p = d.filePath(QStringLiteral("v.ovk"));
        CreateSealedVault(p, c.right, LeastSealCost());
        Connection db = Connection::open(p);
        EXPECT_EQ(Unlock(db, c.right).status, UnlockResult::Status::Unlocked);
        for (const QString& w : c.wrong)
            EXPECT_EQ(Unlock(db, w).status, UnlockResult::Status::WrongPassword) << w.toStdString();
        // No master password encoding is kept beside the sealing data.
        Statement st = db.prepare(QStringLiteral("select FIELD_1 from tabsys where ID=1"));
        ASSERT_TRUE(st.step());
        EXPECT_TRUE(st.isNull(0));
    }
}

TEST_F(Sealed, TheLibraryFilesSealedBoxesItCannotReadAndTheUnlockSealsThemUnderTheKey) {
    Connection db = create();
    const QString g = QString::number(group(db));
    const FieldKeys filing = FilingKeys(db);
    // Filing keys are taken from the vault without any password: they can seal boxes but cannot
    // open them.
    ASSERT_TRUE(filing.sealed());
    EXPECT_FALSE(filing.canRead());
    const Items library(db, filing);
    ASSERT_TRUE(library.save(QStringLiteral("add"), fieldsOf(QStringLiteral("filed")), {}, g, ui));
    const std::optional<Item> seen = library.read(1);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->unreadable, 0x1fu); // the library reads nothing back
    const QByteArray boxed = rawField(db, 1, "FIELD_1");

    const FieldKeys keys = unlock(db);
    // With the unlocked keys, the box opens even before it is resealed.
    EXPECT_EQ(Items(db, keys).read(1)->fields.password, QStringLiteral("filed!pw"));
    // SealFiledItems returns how many items it resealed under the vault key; the stored bytes must
    // change and still open to the same text.
    EXPECT_EQ(SealFiledItems(db, keys), 1);
    EXPECT_NE(rawField(db, 1, "FIELD_1"), boxed);
    EXPECT_EQ(Items(db, keys).read(1)->fields.memo, QStringLiteral("filed memo"));
    EXPECT_EQ(SealFiledItems(db, keys), 0); // nothing left to seal

    // A box that cannot be opened stays exactly as it is.
    ASSERT_TRUE(library.save(QStringLiteral("add"), fieldsOf(QStringLiteral("bad")), {}, g, ui));
    QByteArray broken = rawField(db, 2, "FIELD_3");
    // Flips one bit of the second-to-last byte of row 2's boxed FIELD_3; resealing must skip it,
    // count 0 and leave its bytes as they were.
    broken[broken.size() - 2] = char(broken[broken.size() - 2] ^ 0x40);
    setRaw(db, 2, "FIELD_3", broken);
    EXPECT_EQ(SealFiledItems(db, keys), 0);
    EXPECT_EQ(rawField(db, 2, "FIELD_3"), broken);
    EXPECT_FALSE(Items(db, keys).read(2)->readable(2));
}

TEST_F(Sealed, KeysOfTheWrongFormReadAndWriteNothing) {
    Connection db = create();
    const QString g = QString::number(group(db));
    // Items::Open is the open form's store; on a sealed vault its read throws, and its save
    // returns false without adding a row to the group.
    EXPECT_THROW(Items::Open(db).read(1), VaultError);
    EXPECT_FALSE(
        Items::Open(db).save(QStringLiteral("add"), fieldsOf(QStringLiteral("x")), {}, g, ui));
    EXPECT_EQ(CountRows(QStringLiteral("ID"), QStringLiteral("tabmx"),
                        QStringLiteral("LINK_ID=") + g, db),
              0);
    EXPECT_FALSE(SaveItem(QStringLiteral("add"), fieldsOf(QStringLiteral("x")), {}, g, db, ui));

    TempVault open;
    Connection odb = open.open();
    // Filing keys from the sealed vault are refused by an open vault, and an open vault's filing
    // keys are not sealed.
    EXPECT_THROW(Items(odb, FilingKeys(db)).read(1), VaultError);
    EXPECT_FALSE(FilingKeys(odb).sealed());
}

TEST_F(Sealed, WipedKeysReadNothingInEveryCopy) {
    Connection db = create();
    FieldKeys keys = unlock(db);
    const Items items(db, keys); // a copy, as a tool holds one
    ASSERT_TRUE(items.save(QStringLiteral("add"), fieldsOf(QStringLiteral("w")), {},
                           QString::number(group(db)), ui));
    // Wiping the original must also blank the keys held inside items: the read then fails for all
    // five fields (0x1f, bits 0 to 4), and a save is refused.
    keys.wipe();
    EXPECT_EQ(items.read(1)->unreadable, 0x1fu);
    EXPECT_FALSE(items.save(QStringLiteral("add"), fieldsOf(QStringLiteral("v")), {},
                            QStringLiteral("1"), ui));
}

TEST_F(Sealed, APasswordChangeRewrapsTheKeyAndRewritesNoItem) {
    Connection db = create();
    const FieldKeys keys = unlock(db);
    ASSERT_TRUE(Items(db, keys).save(QStringLiteral("add"), fieldsOf(QStringLiteral("kept")), {},
                                     QString::number(group(db)), ui));
    const QByteArray before = rawField(db, 1, "FIELD_2");
    const SealingData old = ReadSealing(db);
    RewrapVaultKey(db, keys, QStringLiteral("νέο"));
    const SealingData now = ReadSealing(db);
    // A new salt and a new wrapped vault key, with the same wrapped secret and unchanged item
    // bytes, show that only the wrapping of the key changed.
    EXPECT_NE(now.salt, old.salt);
    EXPECT_NE(now.wrappedKey, old.wrappedKey);
    EXPECT_EQ(now.wrappedSecret, old.wrappedSecret);
    EXPECT_EQ(rawField(db, 1, "FIELD_2"), before);
    // The old password is now rejected, and the new one opens the untouched item.
    EXPECT_EQ(Unlock(db, kPassword).status, UnlockResult::Status::WrongPassword);
    const FieldKeys again = unlock(db, QStringLiteral("νέο"));
    EXPECT_EQ(Items(db, again).read(1)->fields.address, QStringLiteral("kept://addr"));
}

TEST_F(Sealed, ConvertingBothWaysKeepsEveryItemAndThePassword) {
    TempVault tv;
    Connection db = tv.open();
    const QString g = QString::number(group(db));
    // Twenty items are written through the open form's SaveItem so they can be carried through
    // both conversions.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(SaveItem(QStringLiteral("add"), fieldsOf(QStringLiteral("item %1").arg(i)), {},
                             g, db, ui));
    // Besides collecting the fields, snapshot requires every item to be fully readable.
    const auto snapshot = [](const Items& items) {
        std::vector<ItemFields> out;
        items.forEach(Items::Order::Description, [&](const Item& i) {
            EXPECT_EQ(i.unreadable, 0u);
            out.push_back(i.fields);
        });
        return out;
    };
    // The forms list items in different orders (stored scrambled values, real descriptions):
    // compared as sets.
    const auto same = [](std::vector<ItemFields> a, std::vector<ItemFields> b) {
        if (a.size() != b.size())
            return false;
        // The descriptions "item 0" to "item 19" are distinct, so sorting by them gives one order
        // in which to compare field by field.
        const auto byDescription = [](const ItemFields& x, const ItemFields& y) {
            return x.description < y.description;
        };
        std::sort(a.begin(), a.end(), byDescription);
        std::sort(b.begin(), b.end(), byDescription);
        for (size_t i = 0; i < a.size(); ++i)
            for (int f = 0; f < kItemFieldCount; ++f)
                if (a[i][f] != b[i][f])
                    return false;
        return true;
    };
    const std::vector<ItemFields> open = snapshot(Items::Open(db));

    // SealVault returns the keys of the new sealed form; sealing a vault that is already sealed
    // throws.
    const FieldKeys keys = SealVault(db, kPassword, LeastSealCost());
    EXPECT_EQ(FormOf(db), VaultForm::Sealed);
    EXPECT_TRUE(same(snapshot(Items(db, unlock(db))), open));
    EXPECT_THROW(SealVault(db, kPassword, LeastSealCost()), VaultError);

    // Unsealing takes both the keys and a password; afterwards the open form accepts that password
    // and rejects "469".
    UnsealVault(db, keys, kPassword);
    EXPECT_EQ(FormOf(db), VaultForm::Open);
    EXPECT_TRUE(same(snapshot(Items::Open(db)), open));
    EXPECT_EQ(Unlock(db, kPassword).status, UnlockResult::Status::Unlocked);
    EXPECT_EQ(Unlock(db, QStringLiteral("469")).status, UnlockResult::Status::WrongPassword);
}

TEST_F(Sealed, AnUnreadableItemStopsTheReturnToTheOpenFormAndNothingChanges) {
    Connection db = create();
    const FieldKeys keys = unlock(db);
    const QString g = QString::number(group(db));
    ASSERT_TRUE(
        Items(db, keys).save(QStringLiteral("add"), fieldsOf(QStringLiteral("a")), {}, g, ui));
    ASSERT_TRUE(
        Items(db, keys).save(QStringLiteral("add"), fieldsOf(QStringLiteral("b")), {}, g, ui));
    // Row 2's description, cut to 30 bytes, cannot be opened, so unsealing must fail.
    setRaw(db, 2, "FIELD_1", rawField(db, 2, "FIELD_1").left(30));
    const QByteArray first = rawField(db, 1, "FIELD_1");
    // The throw must leave the vault sealed and row 1's stored description byte for byte as
    // before.
    EXPECT_THROW(UnsealVault(db, keys, kPassword), VaultError);
    EXPECT_EQ(FormOf(db), VaultForm::Sealed);
    EXPECT_EQ(rawField(db, 1, "FIELD_1"), first);
}

TEST_F(Sealed, DamagedOrMissingSealingDataIsToldNamingTheVaultAndNothingIsRewritten) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const std::vector<Case> cases = {
        {"salt cut", "update tabsys set SEAL_SALT=substr(SEAL_SALT,1,8)"},
        {"wrapped key cut", "update tabsys set SEAL_KEY=substr(SEAL_KEY,1,40)"},
        {"wrapped key missing", "update tabsys set SEAL_KEY=NULL"},
        {"public key missing", "update tabsys set SEAL_PUBLIC=NULL"},
        {"secret key damaged", "update tabsys set SEAL_SECRET=zeroblob(72)"},
        {"cost out of range", "update tabsys set SEAL_MEM=10"},
        {"unknown version", "update tabsys set SEAL_VERSION=9"},
        {"sealing data gone", "update tabsys set SEAL_VERSION=NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir d;
        // Rebinding the fixture's path makes create() build this case's vault inside d.
        path = d.filePath(QStringLiteral("v.ovk"));
        {
            // The inner scope closes the spoiling connection before the file's bytes are read.
            Connection db = create();
            db.exec(QLatin1String(c.sql));
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        Connection db = Connection::open(path);
        const UnlockResult r = Unlock(db, kPassword);
        // Damaged sealing data must give Failed rather than WrongPassword, with the vault's path
        // in the message.
        EXPECT_EQ(r.status, UnlockResult::Status::Failed);
        EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
        // Closing first and then comparing every byte shows that the failed unlock wrote nothing.
        db.close();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == bytes);
    }
}
