#pragma once

#include "vault/GuardedKey.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vault {

// The cryptography of a sealed vault, all of it libsodium's: Argon2id turns the master
// password into a key that wraps the vault key; XChaCha20-Poly1305 seals each item field under
// the vault key with the field's column name as associated data; X25519 sealed boxes let a
// writer without the password file new fields that only the vault key's owner can open.

constexpr size_t kVaultKeySize = 32;
constexpr size_t kSaltSize = 16;
constexpr size_t kBoxPublicKeySize = 32;

// Argon2id's cost: passes over memory, and bytes of memory.
struct SealCost {
    quint64 ops = 0;
    quint64 mem = 0;
};
// About half a second per derivation on the machines this is built for.
SealCost StandardSealCost();
// The least Argon2id allows: for vaults that only tests open.
SealCost LeastSealCost();
// Whether libsodium accepts the cost; a stored cost out of range marks damaged sealing data.
bool ValidSealCost(const SealCost& cost);

QByteArray RandomSalt();

// The wrapping key from the master password (UTF-8, every character counted). An invalid key
// when the memory cannot be had.
GuardedKey DeriveKey(const QString& password, const QByteArray& salt, const SealCost& cost);

// key, sealed under wrapping (nonce + ciphertext); purpose binds it to its place.
QByteArray WrapKey(const GuardedKey& wrapping, const GuardedKey& key, const char* purpose);
// The key back, or an invalid key when wrapped fails authentication (a wrong password).
GuardedKey UnwrapKey(const GuardedKey& wrapping, const QByteArray& wrapped, size_t size,
                     const char* purpose);
// The size of a wrapped key of `size` bytes.
size_t WrappedSize(size_t size);

// One field under the vault key, tagged as such; a fresh nonce every time.
QByteArray SealField(const GuardedKey& key, const char* column, const QString& plain);
// One field as a sealed box to publicKey, tagged as such.
QByteArray BoxField(const QByteArray& publicKey, const char* column, const QString& plain);

enum class SealedKind { UnderKey, Box, Unknown };
SealedKind KindOf(const char* stored, size_t size);

// The plain text of a stored field, or nothing when it fails authentication, is cut short,
// belongs to another column or cannot be opened with the keys given.
std::optional<QString> OpenField(const GuardedKey& key, const char* column, const char* stored,
                                 size_t size);
// The same with the key's bytes at hand (readable for as long as the call runs): many threads
// may open fields at once this way, while one of them holds the key readable.
std::optional<QString> OpenFieldWith(const unsigned char* key, const char* column,
                                     const char* stored, size_t size);
std::optional<QString> OpenBoxField(const QByteArray& publicKey, const GuardedKey& secret,
                                    const char* column, const char* stored, size_t size);

struct BoxKeys {
    QByteArray publicKey;
    GuardedKey secretKey;
};
BoxKeys NewBoxKeys();
constexpr size_t kBoxSecretKeySize = 32;

} // namespace vault
