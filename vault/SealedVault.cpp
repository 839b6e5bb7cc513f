/*
 * Manages the settings row's part in sealing: which form a vault is in, the master password check
 * and the changes between the open and sealed forms. readRow gathers the row once into a
 * SettingsRow that FormOf, ReadSealing and Unlock interpret; checkWhole rejects a wrong version or
 * wrong sizes before any key is derived. Each change of form runs in one transaction: missing
 * columns are added, every item is re-stored under the new keys by restoreAll, then the settings
 * row is rewritten, so items and row change together.
 */
#include "vault/SealedVault.h"

#include "vault/Encodepass.h"
#include "vault/Items.h"
#include "vault/Settings.h"

#include <algorithm>
#include <vector>

namespace vault {

namespace {

// Each purpose string is passed both when its key is wrapped and when it is unwrapped.
const char kVaultKeyPurpose[] = "vault key";
const char kBoxSecretPurpose[] = "filing secret key";

// Added to the settings row when a vault is first sealed; an open vault that never was sealed
// keeps the schema it was made with.
const char* const kSealingColumns[][2] = {
    {"SEAL_VERSION", "integer"}, {"SEAL_SALT", "blob"}, {"SEAL_OPS", "integer"},
    {"SEAL_MEM", "integer"},     {"SEAL_KEY", "blob"},  {"SEAL_PUBLIC", "blob"},
    {"SEAL_SECRET", "blob"},
};

// what must be a sentence ending in a period, since the message goes on after it.
QString damaged(Connection& db, const QString& what) {
    return QStringLiteral("The vault file \"%1\" is sealed, but %2 Nothing was changed.")
        .arg(db.path(), what);
}

struct SettingsRow {
    // False when no row with ID 1 exists.
    bool exists = false;
    bool hasEncoding = false;
    bool sealed = false; // a sealing version is stored
    SealingData data;
};

SettingsRow readRow(Connection& db) {
    SettingsRow row;
    Statement st = db.prepare(QStringLiteral("select * from tabsys where ID=1"));
    if (!st.step())
        return row;
    row.exists = true;
    const int encoding = st.columnIndex(QStringLiteral("FIELD_1"));
    // An encoding counts only when its column exists, is not NULL and holds non-empty text.
    row.hasEncoding = encoding >= 0 && !st.isNull(encoding) && !st.text(encoding).isEmpty();
    const int version = st.columnIndex(QStringLiteral("SEAL_VERSION"));
    // No SEAL_VERSION column, or a NULL there: not sealed, and data keeps its defaults.
    if (version < 0 || st.isNull(version))
        return row;
    row.sealed = true;
    // A missing or NULL column reads as an empty blob or 0 rather than throwing; checkWhole judges
    // the result.
    const auto blob = [&st](const char* name) {
        const int i = st.columnIndex(QLatin1String(name));
        return i < 0 || st.isNull(i) ? QByteArray() : st.blob(i);
    };
    const auto number = [&st](const char* name) {
        const int i = st.columnIndex(QLatin1String(name));
        return i < 0 || st.isNull(i) ? qint64(0) : st.integer(i);
    };
    row.data.version = int(st.integer(version));
    row.data.salt = blob("SEAL_SALT");
    row.data.cost = {quint64(number("SEAL_OPS")), quint64(number("SEAL_MEM"))};
    row.data.wrappedKey = blob("SEAL_KEY");
    row.data.publicKey = blob("SEAL_PUBLIC");
    row.data.wrappedSecret = blob("SEAL_SECRET");
    return row;
}

void checkWhole(Connection& db, const SealingData& d) {
    // The version is checked first, so an unknown format gets its own message instead of being
    // called damaged.
    if (d.version != kSealVersion)
        throw VaultError(damaged(db, QStringLiteral("in a format this program does not know.")));
    if (d.salt.size() != qsizetype(kSaltSize) || !ValidSealCost(d.cost) ||
        size_t(d.wrappedKey.size()) != WrappedSize(kVaultKeySize) ||
        d.publicKey.size() != qsizetype(kBoxPublicKeySize) ||
        size_t(d.wrappedSecret.size()) != WrappedSize(kBoxSecretKeySize))
        throw VaultError(damaged(db, QStringLiteral("its sealing data is damaged, so it cannot be "
                                                    "unlocked.")));
}

void addSealingColumns(Connection& db) {
    std::vector<QString> present;
    {
        Statement info = db.prepare(QStringLiteral("pragma table_info(tabsys)"));
        // Column 1 of table_info is the column's name, uppercased to compare against the uppercase
        // names above.
        while (info.step())
            present.push_back(info.text(1).toUpper());
    }
    // Only absent columns are added, so a vault sealed, unsealed (columns set to NULL but kept)
    // and sealed again gets no duplicate.
    for (const auto& [name, type] : kSealingColumns)
        if (std::find(present.begin(), present.end(), QLatin1String(name)) == present.end())
            db.exec(QStringLiteral("alter table tabsys add column %1 %2")
                        .arg(QLatin1String(name), QLatin1String(type)));
}

// Re-stores every item's five fields with `to`, reading them with `from`; throws when an item
// cannot be read, so that no field is lost in the change of form.
void restoreAll(Connection& db, const FieldKeys& from, const FieldKeys& to) {
    std::vector<Item> all;
    // Every item is read before any update; a throw from inside the walk leaves all rows
    // unwritten.
    Items(db, from).forEach(Items::Order::Stored, [&all, &db](const Item& item) {
        if (item.unreadable != 0)
            throw VaultError(QStringLiteral("The item %1 of the vault file \"%2\" cannot be "
                                            "read, so the vault was left as it is.")
                                 .arg(item.id)
                                 .arg(db.path()));
        all.push_back(item);
    });
    Statement st = db.prepare(QStringLiteral(
        "update tabmx set FIELD_1=?1,FIELD_2=?2,FIELD_3=?3,FIELD_4=?4,FIELD_5=?5 where ID=?6"));
    const FieldKeys::Reading reading(to);
    for (const Item& item : all) {
        // reset lets the one prepared statement be bound and stepped again for each item.
        st.reset();
        for (int f = 0; f < kItemFieldCount; ++f)
            st.bindBlob(f + 1, to.store(f, item.fields[f]));
        st.bind(6, item.id);
        st.step();
    }
}

void writeSealing(Connection& db, const QString& password, const SealCost& cost,
                  const GuardedKey& vaultKey, const QByteArray& publicKey,
                  const QByteArray& wrappedSecret) {
    // A new salt on each call, so the same password gives a different wrapping key each time.
    const QByteArray salt = RandomSalt();
    const GuardedKey wrapping = DeriveKey(password, salt, cost);
    if (!wrapping.valid())
        throw VaultError(QStringLiteral("The master password's key could not be made (not "
                                        "enough memory)."));
    // FIELD_1 is cleared in the same statement, so the row never holds an encoding and sealing
    // data together.
    Statement st = db.prepare(QStringLiteral(
        "update tabsys set FIELD_1=NULL,SEAL_VERSION=?1,SEAL_SALT=?2,SEAL_OPS=?3,SEAL_MEM=?4,"
        "SEAL_KEY=?5,SEAL_PUBLIC=?6,SEAL_SECRET=?7 where ID=1"));
    st.bind(1, qint64(kSealVersion))
        .bindBlob(2, salt)
        .bind(3, qint64(cost.ops))
        .bind(4, qint64(cost.mem))
        .bindBlob(5, WrapKey(wrapping, vaultKey, kVaultKeyPurpose))
        .bindBlob(6, publicKey)
        .bindBlob(7, wrappedSecret);
    st.step();
    // Zero changed rows means the row with ID 1 is missing.
    if (db.changes() != 1)
        throw VaultError(
            QStringLiteral("The vault file \"%1\" has no settings row.").arg(db.path()));
}

// A new vault key and filing key pair.
FieldKeys freshKeys() {
    BoxKeys box = NewBoxKeys();
    return FieldKeys::Unlocked(GuardedKey::Random(kVaultKeySize), box.publicKey, box.secretKey);
}

void storeSealing(Connection& db, const QString& password, const SealCost& cost,
                  const FieldKeys& keys) {
    // The vault key is wrapped by the password in writeSealing; the filing secret is wrapped by
    // the vault key here.
    writeSealing(db, password, cost, keys.vaultKey(), keys.boxPublicKey(),
                 WrapKey(keys.vaultKey(), keys.boxSecret(), kBoxSecretPurpose));
}

} // namespace

VaultForm FormOf(Connection& db) {
    const SettingsRow row = readRow(db);
    // A row with no encoding and no SEAL_VERSION counts as sealed, and ReadSealing then reports
    // its sealing data missing; with no row at all the vault counts as open.
    return row.sealed || (row.exists && !row.hasEncoding) ? VaultForm::Sealed : VaultForm::Open;
}

SealingData ReadSealing(Connection& db) {
    const SettingsRow row = readRow(db);
    if (!row.sealed)
        throw VaultError(damaged(db, QStringLiteral("its sealing data is missing, so it cannot be "
                                                    "unlocked.")));
    checkWhole(db, row.data);
    return row.data;
}

UnlockResult Unlock(Connection& db, const QString& password) {
    UnlockResult result;
    try {
        const SettingsRow row = readRow(db);
        if (!row.exists) {
            result.status = UnlockResult::Status::WrongPassword; // nothing matches a missing row
            return result;
        }
        if (!row.sealed && row.hasEncoding) {
            // The keys are set to the open form even for a wrong password; callers go by status.
            result.status = PasswordMatches(password, db) ? UnlockResult::Status::Unlocked
                                                          : UnlockResult::Status::WrongPassword;
            result.keys = FieldKeys::Open();
            return result;
        }
        // Missing or damaged sealing data throws here and ends as Failed below.
        const SealingData d = ReadSealing(db);
        const GuardedKey wrapping = DeriveKey(password, d.salt, d.cost);
        if (!wrapping.valid())
            throw VaultError(QStringLiteral("The master password's key could not be made (not "
                                            "enough memory)."));
        GuardedKey vaultKey = UnwrapKey(wrapping, d.wrappedKey, kVaultKeySize, kVaultKeyPurpose);
        // The wrapping key comes from the password, so a failed unwrap of the vault key means a
        // wrong password.
        if (!vaultKey.valid()) {
            result.status = UnlockResult::Status::WrongPassword;
            return result;
        }
        GuardedKey secret =
            UnwrapKey(vaultKey, d.wrappedSecret, kBoxSecretKeySize, kBoxSecretPurpose);
        // The vault key unwrapped, so a failing filing secret means damage, not a wrong password.
        if (!secret.valid())
            throw VaultError(damaged(db, QStringLiteral("its filing key is damaged, so it cannot "
                                                        "be unlocked.")));
        result.keys = FieldKeys::Unlocked(std::move(vaultKey), d.publicKey, std::move(secret));
        result.status = UnlockResult::Status::Unlocked;
    } catch (const VaultError& e) {
        result.status = UnlockResult::Status::Failed;
        result.error = e.description();
    }
    return result;
}

FieldKeys FilingKeys(Connection& db) {
    if (FormOf(db) == VaultForm::Open)
        return FieldKeys::Open();
    // A sealed vault gives only the public key, enough to file fields as boxes without the
    // password.
    return FieldKeys::Filing(ReadSealing(db).publicKey);
}

int SealFiledItems(Connection& db, const FieldKeys& keys) {
    // Open keys, or keys that cannot read, return 0 without touching the vault.
    if (!keys.sealed() || !keys.canRead())
        return 0;
    Transaction tx(db);
    std::vector<Item> filed;
    {
        Statement st = db.prepare(QStringLiteral("select ID,FIELD_1,FIELD_2,FIELD_3,FIELD_4,"
                                                 "FIELD_5 from tabmx"));
        const FieldKeys::Reading reading(keys);
        while (st.step()) {
            bool any = false;
            // Stops at the first box field; rows with none are skipped.
            for (int f = 0; f < kItemFieldCount && !any; ++f)
                any = keys.isBox(st, 1 + f);
            if (!any)
                continue;
            Item item;
            item.id = st.integer(0);
            bool whole = true;
            for (int f = 0; f < kItemFieldCount; ++f) {
                std::optional<QString> text = keys.read(f, st, 1 + f);
                whole = whole && text.has_value();
                item.fields[f] = text.value_or(QString());
            }
            if (whole) // a field that cannot be opened is left as it is, never "repaired"
                filed.push_back(std::move(item));
        }
    }
    // The updates run after the reading statement's scope has closed, so the table is not written
    // while it is read.
    Statement up = db.prepare(QStringLiteral(
        "update tabmx set FIELD_1=?1,FIELD_2=?2,FIELD_3=?3,FIELD_4=?4,FIELD_5=?5 where ID=?6"));
    const FieldKeys::Reading reading(keys);
    for (const Item& item : filed) {
        up.reset();
        for (int f = 0; f < kItemFieldCount; ++f)
            up.bindBlob(f + 1, keys.store(f, item.fields[f]));
        up.bind(6, item.id);
        up.step();
    }
    tx.commit();
    return int(filed.size());
}

FieldKeys SealVault(Connection& db, const QString& password, const SealCost& cost) {
    Transaction tx(db);
    // The form is checked inside the transaction, so the check and the change see the same vault.
    if (FormOf(db) != VaultForm::Open)
        throw VaultError(QStringLiteral("The vault file \"%1\" is sealed already.").arg(db.path()));
    addSealingColumns(db);
    FieldKeys keys = freshKeys();
    restoreAll(db, FieldKeys::Open(), keys); // read while the vault is still open
    storeSealing(db, password, cost, keys);
    tx.commit();
    return keys;
}

void UnsealVault(Connection& db, const FieldKeys& keys, const QString& password) {
    Transaction tx(db);
    // Called only for its checks: missing or damaged sealing data throws before any item is
    // re-stored.
    ReadSealing(db);
    restoreAll(db, keys, FieldKeys::Open());
    // The encoding and the end of the sealing data in one statement: the settings row never
    // holds both, nor neither.
    Statement st = db.prepare(QStringLiteral(
        "update tabsys set FIELD_1=?1,SEAL_VERSION=NULL,SEAL_SALT=NULL,SEAL_OPS=NULL,"
        "SEAL_MEM=NULL,SEAL_KEY=NULL,SEAL_PUBLIC=NULL,SEAL_SECRET=NULL where ID=1"));
    st.bind(1, EncodePassword(password));
    st.step();
    tx.commit();
}

void RewrapVaultKey(Connection& db, const FieldKeys& keys, const QString& newPassword) {
    const SealingData d = ReadSealing(db);
    // Checked after ReadSealing, so a damaged vault reports the damage first.
    if (!keys.vaultKey().valid())
        throw VaultError(QStringLiteral("The vault is locked."));
    const QByteArray salt = RandomSalt();
    // The stored cost is kept; only the salt and the wrapped key change.
    const GuardedKey wrapping = DeriveKey(newPassword, salt, d.cost);
    if (!wrapping.valid())
        throw VaultError(QStringLiteral("The master password's key could not be made (not "
                                        "enough memory)."));
    // One statement: salt and wrapped key change together or not at all.
    Statement st =
        db.prepare(QStringLiteral("update tabsys set SEAL_SALT=?1,SEAL_KEY=?2 where ID=1"));
    st.bindBlob(1, salt).bindBlob(2, WrapKey(wrapping, keys.vaultKey(), kVaultKeyPurpose));
    st.step();
    if (db.changes() != 1)
        throw VaultError(
            QStringLiteral("The vault file \"%1\" has no settings row.").arg(db.path()));
}

void WriteFreshSealing(Connection& db, const QString& password, const SealCost& cost) {
    // No form check and no transaction of its own here, and the fresh keys are not returned.
    addSealingColumns(db);
    storeSealing(db, password, cost, freshKeys());
}

} // namespace vault
