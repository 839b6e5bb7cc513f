#pragma once

#include "vault/Connection.h"
#include "vault/FieldKeys.h"
#include "vault/Sealing.h"

#include <QByteArray>
#include <QString>

namespace vault {

// The settings row's part in sealing: which form a vault is in, the master password check of
// both forms, and the changes of form and password. The sealing columns hold the format
// version, the Argon2id salt and cost, the vault key wrapped by the password, the library's
// public key in the clear and its secret key wrapped by the vault key. A sealed vault keeps no
// master password encoding.

constexpr int kSealVersion = 1;

enum class VaultForm { Open, Sealed };

struct SealingData {
    int version = 0;
    QByteArray salt;
    SealCost cost;
    QByteArray wrappedKey;
    QByteArray publicKey;
    QByteArray wrappedSecret;
};

// The vault's form. Throws VaultError when the settings row cannot be read.
VaultForm FormOf(Connection& db);

// The sealing data of a sealed vault. Throws VaultError naming the vault when it is damaged or
// missing (a vault with neither a master password encoding nor sealing data counts as a sealed
// vault that lost its sealing data).
SealingData ReadSealing(Connection& db);

struct UnlockResult {
    enum class Status { Unlocked, WrongPassword, Failed };
    Status status = Status::Failed;
    FieldKeys keys;
    QString error; // Failed: what is wrong, naming the vault
};

// The master password check: an open vault compares the password's encoding, a sealed one
// derives the wrapping key (slow by design) and unwraps the vault key.
UnlockResult Unlock(Connection& db, const QString& password);

// The keys a writer without the password uses: the open form, or filing as sealed boxes.
// Throws VaultError when the sealing data is damaged.
FieldKeys FilingKeys(Connection& db);

// Seals the fields that the library filed as sealed boxes under the vault key, in one
// transaction. Fields that cannot be opened stay as they are. Returns how many items changed.
int SealFiledItems(Connection& db, const FieldKeys& keys);

// Turns an open vault into a sealed one, every item re-stored, in one transaction; the master
// password stays the same. Returns the new keys. Throws VaultError (nothing changed).
FieldKeys SealVault(Connection& db, const QString& password, const SealCost& cost);

// Turns a sealed vault back into the open form, in one transaction: every item re-stored
// scrambled, the master password's encoding stored, the sealing data removed. Throws VaultError
// (nothing changed), also when an item cannot be read.
void UnsealVault(Connection& db, const FieldKeys& keys, const QString& password);

// Wraps the vault key under a new password with a new salt, in one statement: no item is
// rewritten. Throws VaultError (nothing changed).
void RewrapVaultKey(Connection& db, const FieldKeys& keys, const QString& newPassword);

// The sealing columns of a fresh sealed vault: used by CreateVault.
void WriteFreshSealing(Connection& db, const QString& password, const SealCost& cost);

} // namespace vault
