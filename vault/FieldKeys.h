#pragma once

#include "vault/Connection.h"
#include "vault/GuardedKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace vault {

// How the five fields of an item are kept in one vault, and what this process may do with
// them. An open vault scrambles each field with the field key: whoever has the file reads it.
// A sealed vault seals each field under the vault key; a writer without the master password
// (the library) can only file new fields as sealed boxes, which it cannot read back.
class FieldKeys {
public:
    // The open form: fields XOR-scrambled, readable and writable without a password.
    static FieldKeys Open();
    // A sealed vault unlocked with its master password: reads and writes everything.
    static FieldKeys Unlocked(GuardedKey vaultKey, QByteArray boxPublicKey, GuardedKey boxSecret);
    // A sealed vault as the library sees it: it files new fields and reads none.
    static FieldKeys Filing(QByteArray boxPublicKey);

    bool sealed() const { return sealed_; }
    bool canRead() const { return !sealed_ || vaultKey_.valid(); }
    // What the open form XORs every code unit with.
    static char16_t scrambleMask();

    // The stored form of one field (0 = description ... 4 = memo).
    QByteArray store(int field, const QString& plain) const;
    // The plain text of one stored field, or nothing when it cannot be read.
    std::optional<QString> read(int field, const Statement& st, int column) const;
    // The same for a sealed vault's stored value at hand.
    std::optional<QString> read(int field, QByteArrayView stored) const;
    // Whether the stored field is a sealed box, waiting to be sealed under the vault key.
    bool isBox(const Statement& st, int column) const;

    // The vault key and the library's keys, for the changes of form and password.
    const GuardedKey& vaultKey() const { return vaultKey_; }
    const QByteArray& boxPublicKey() const { return boxPublicKey_; }
    const GuardedKey& boxSecret() const { return boxSecret_; }

    // Clears the keys for every copy (log-off, exit): later reads and writes fail.
    void wipe();

    // Keeps the keys readable while many fields are read in a row.
    class Reading {
    public:
        explicit Reading(const FieldKeys& keys)
            : vaultKey_(keys.vaultKey_), box_(keys.boxSecret_) {}

    private:
        GuardedKey::Reading vaultKey_;
        GuardedKey::Reading box_;
    };

    // The column name of field 0..4, which a sealed field is bound to.
    static const char* column(int field);

private:
    bool sealed_ = false;
    bool filing_ = false; // writes sealed boxes; the keys of an unlock never fall back to them
    GuardedKey vaultKey_;
    QByteArray boxPublicKey_;
    GuardedKey boxSecret_;
};

} // namespace vault
