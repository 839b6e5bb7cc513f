/*
 * Implements the vault's sealing with libsodium: Argon2id turns a password into a wrapping key,
 * XChaCha20-Poly1305 wraps keys and seals fields under the vault key, and X25519 sealed boxes seal
 * fields to a public key. A sealed field starts with one tag byte that KindOf reads, then the
 * nonce (or the box output), ciphertext and authentication tag. The column name or purpose string
 * is bound to each ciphertext, so bytes moved to another place fail to open. Key bytes are only
 * touched inside GuardedKey's with and fill callbacks.
 */
#include "vault/Sealing.h"

#include "vault/Sodium.h"
#include "vault/VaultError.h"

#include <sodium.h>

#include <cstring>
#include <mutex>

namespace vault {

namespace {

// KindOf maps 0x01 and 0x03 to UnderKey and 0x02 to Box; OpenFieldWith then uses the tag to decide
// how the opened bytes are read.
constexpr unsigned char kUnderKeyTag = 0x01; // UTF-16 code units as they lie in memory
constexpr unsigned char kBoxTag = 0x02;
constexpr unsigned char kUnderKeyUtf8Tag = 0x03; // UTF-8
// 24-byte nonce and 16-byte authentication tag; a wrapped key is nonce, ciphertext, tag, and a
// sealed field is the same led by its tag byte.
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// The header fixes these sizes as plain numbers; the build stops if libsodium's sizes ever differ
// from them.
static_assert(kVaultKeySize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(kSaltSize == crypto_pwhash_SALTBYTES);
static_assert(kBoxPublicKeySize == crypto_box_PUBLICKEYBYTES);
static_assert(kBoxSecretKeySize == crypto_box_SECRETKEYBYTES);

// libsodium takes unsigned char pointers; these reinterpret the same bytes without copying them.
const unsigned char* bytes(const char* p) {
    return reinterpret_cast<const unsigned char*>(p);
}
unsigned char* bytes(char* p) {
    return reinterpret_cast<unsigned char*>(p);
}

// A field's text as it is sealed: its UTF-16 code units as they lie in memory, so that every
// unit (a lone surrogate too) comes back exactly.
const char* unitsOf(const QString& text) {
    // The pointer is valid while text is unchanged; callers read size() * 2 bytes from it.
    return reinterpret_cast<const char*>(text.utf16());
}

} // namespace

// call_once runs sodium_init a single time even with many threads; result is kept, so after a
// failed start every later call throws again without retrying, while 0 or 1 (already started)
// pass.
void EnsureSodium() {
    static std::once_flag once;
    static int result = -1;
    std::call_once(once, [] { result = sodium_init(); });
    if (result < 0)
        throw VaultError(QStringLiteral("The cryptography library could not be started."));
}

// Measured on the build machines (Xeon, libsodium 1.0.18): 3 passes over 224 MiB take 0.50 s
// of processor time; the benchmark BM_UnlockDerivation reports it.
SealCost StandardSealCost() {
    // 224 * 1024 * 1024 = 234,881,024 bytes of memory.
    return {3, 224ull * 1024 * 1024};
}

SealCost LeastSealCost() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

// Both bounds of libsodium plus a 4 GiB cap (4,294,967,296 bytes); StandardSealCost's 3 passes and
// 234,881,024 bytes pass all six tests.
bool ValidSealCost(const SealCost& cost) {
    return cost.ops >= crypto_pwhash_OPSLIMIT_MIN && cost.ops <= crypto_pwhash_OPSLIMIT_MAX &&
           cost.mem >= crypto_pwhash_MEMLIMIT_MIN && cost.mem <= crypto_pwhash_MEMLIMIT_MAX &&
           cost.mem <= 4ull * 1024 * 1024 * 1024; // more than any vault this program writes
}

// EnsureSodium runs first because randombytes_buf needs a started library.
QByteArray RandomSalt() {
    EnsureSodium();
    QByteArray salt(kSaltSize, Qt::Uninitialized);
    randombytes_buf(salt.data(), size_t(salt.size()));
    return salt;
}

GuardedKey DeriveKey(const QString& password, const QByteArray& salt, const SealCost& cost) {
    EnsureSodium();
    // A salt of the wrong length or a cost out of range gives the same invalid key as a failed
    // derivation.
    if (salt.size() != qsizetype(kSaltSize) || !ValidSealCost(cost))
        return {};
    // The password's UTF-8 lies in guarded memory too, wiped when this returns.
    const QByteArray utf8Temp = password.toUtf8();
    // The guarded block is one byte longer than the text; only the text's length is passed to
    // crypto_pwhash, so an empty password hashes as zero bytes.
    GuardedKey utf8 = GuardedKey::Blank(size_t(utf8Temp.size()) + 1);
    utf8.fill(
        [&](unsigned char* p) { std::memcpy(p, utf8Temp.constData(), size_t(utf8Temp.size())); });
    // Zeroes the ordinary heap copy once it is in guarded memory; only its bytes change, so its
    // size is still used below as the password length.
    sodium_memzero(const_cast<char*>(utf8Temp.constData()), size_t(utf8Temp.size()));
    GuardedKey key = GuardedKey::Blank(kVaultKeySize);
    bool ok = false;
    // The password is readable while the key block is writable; crypto_pwhash returns nonzero when
    // it cannot get the memory, leaving ok false and the result invalid.
    utf8.with([&](const unsigned char* pw) {
        key.fill([&](unsigned char* out) {
            ok = crypto_pwhash(out, kVaultKeySize, reinterpret_cast<const char*>(pw),
                               size_t(utf8Temp.size()), bytes(salt.constData()), cost.ops,
                               size_t(cost.mem), crypto_pwhash_ALG_ARGON2ID13) == 0;
        });
    });
    if (!ok)
        return {};
    return key;
}

size_t WrappedSize(size_t size) {
    return kNonce + size + kTag;
}

// A 32-byte key wraps to 24 + 32 + 16 = 72 bytes; done stays false when either with() skips its
// callback, which is reported as a locked vault.
QByteArray WrapKey(const GuardedKey& wrapping, const GuardedKey& key, const char* purpose) {
    QByteArray out(qsizetype(WrappedSize(key.size())), Qt::Uninitialized);
    // The nonce is written first because the encryption below reads it back from the start of out.
    randombytes_buf(out.data(), kNonce);
    bool done = false;
    wrapping.with([&](const unsigned char* w) {
        key.with([&](const unsigned char* k) {
            crypto_aead_xchacha20poly1305_ietf_encrypt(
                bytes(out.data() + kNonce), nullptr, k, key.size(), bytes(purpose),
                std::strlen(purpose), nullptr, bytes(out.constData()), w);
            done = true;
        });
    });
    if (!done)
        throw VaultError(QStringLiteral("The vault is locked."));
    return out;
}

GuardedKey UnwrapKey(const GuardedKey& wrapping, const QByteArray& wrapped, size_t size,
                     const char* purpose) {
    // Any other length is refused before decrypting; a 32-byte key needs exactly 72 bytes.
    if (size_t(wrapped.size()) != WrappedSize(size))
        return {};
    GuardedKey key = GuardedKey::Blank(size);
    bool ok = false;
    wrapping.with([&](const unsigned char* w) {
        key.fill([&](unsigned char* k) {
            // The ciphertext given is everything after the nonce, tag included; a wrong wrapping
            // key or altered bytes make decrypt fail and ok stay false.
            ok = crypto_aead_xchacha20poly1305_ietf_decrypt(
                     k, nullptr, nullptr, bytes(wrapped.constData() + kNonce),
                     size_t(wrapped.size()) - kNonce, bytes(purpose), std::strlen(purpose),
                     bytes(wrapped.constData()), w) == 0;
        });
    });
    // On failure the blank guarded block is dropped and an invalid GuardedKey returned.
    return ok ? key : GuardedKey();
}

QByteArray SealField(const GuardedKey& key, const char* column, const QString& plain) {
    // Most text needs half the bytes in UTF-8, and every byte sealed is a byte that each walk
    // over the vault reads and opens; text that UTF-8 cannot keep exactly (a lone surrogate) or
    // that it makes longer stays in code units.
    const bool exact = QStringView(plain).isValidUtf16();
    QByteArray utf8 = exact ? plain.toUtf8() : QByteArray();
    // "abc" is 3 bytes in UTF-8 against 6 as units, so tag 0x03; "日本" is 6 bytes in UTF-8 against
    // 4 as units, so it stays in units with tag 0x01.
    const bool asUtf8 = exact && utf8.size() <= plain.size() * 2;
    const char* text = asUtf8 ? utf8.constData() : unitsOf(plain);
    const size_t length = asUtf8 ? size_t(utf8.size()) : size_t(plain.size()) * 2;
    // Tag byte, nonce, ciphertext, authentication tag: "abc" seals to 1 + 24 + 3 + 16 = 44 bytes.
    QByteArray out(qsizetype(1 + kNonce + length + kTag), Qt::Uninitialized);
    out[0] = char(asUtf8 ? kUnderKeyUtf8Tag : kUnderKeyTag);
    randombytes_buf(out.data() + 1, kNonce);
    // done is with()'s own answer; when false the UTF-8 copy is still wiped before the throw.
    const bool done = key.with([&](const unsigned char* k) {
        crypto_aead_xchacha20poly1305_ietf_encrypt(
            bytes(out.data() + 1 + kNonce), nullptr, bytes(text), length, bytes(column),
            std::strlen(column), nullptr, bytes(out.constData() + 1), k);
    });
    // The units path makes no copy, it reads plain's own buffer, so only a UTF-8 copy needs
    // wiping.
    if (!utf8.isEmpty())
        sodium_memzero(utf8.data(), size_t(utf8.size()));
    if (!done)
        throw VaultError(QStringLiteral("The vault is locked."));
    return out;
}

std::optional<QString> OpenField(const GuardedKey& key, const char* column, const char* stored,
                                 size_t size) {
    std::optional<QString> text;
    // When with() does not run the callback, text stays empty and the caller gets nothing.
    key.with([&](const unsigned char* k) { text = OpenFieldWith(k, column, stored, size); });
    return text;
}

std::optional<QString> OpenFieldWith(const unsigned char* key, const char* column,
                                     const char* stored, size_t size) {
    // The size check keeps the subtractions below from wrapping: 41 bytes is the least, an empty
    // text.
    if (KindOf(stored, size) != SealedKind::UnderKey || size < 1 + kNonce + kTag)
        return std::nullopt;
    const size_t length = size - 1 - kNonce - kTag;
    const auto open = [&](char* into) {
        return crypto_aead_xchacha20poly1305_ietf_decrypt(
                   bytes(into), nullptr, nullptr, bytes(stored + 1 + kNonce), size - 1 - kNonce,
                   bytes(column), std::strlen(column), bytes(stored + 1), key) == 0;
    };
    if (static_cast<unsigned char>(stored[0]) == kUnderKeyTag) {
        // An odd byte count cannot be whole UTF-16 units, so it is refused before opening; the
        // units are opened straight into the new QString's storage.
        if (length % 2 != 0)
            return std::nullopt;
        QString out(qsizetype(length / 2), Qt::Uninitialized);
        if (!open(reinterpret_cast<char*>(out.data())))
            return std::nullopt;
        return out;
    }
    // UTF-8: opened into a buffer that is wiped once the text is out of it.
    char small[512];
    QByteArray large;
    char* buffer = small;
    if (length > sizeof small) {
        large.resize(qsizetype(length));
        buffer = large.data();
    }
    std::optional<QString> text;
    if (open(buffer))
        text = QString::fromUtf8(buffer, qsizetype(length));
    sodium_memzero(buffer, length);
    return text;
}

// A sealed box has no associated data: the column name leads the sealed text instead.
QByteArray BoxField(const QByteArray& publicKey, const char* column, const QString& plain) {
    EnsureSodium();
    if (publicKey.size() != qsizetype(kBoxPublicKeySize))
        throw VaultError(QStringLiteral("The vault's public key is damaged."));
    // The QByteArray takes the column up to its NUL; the NUL is appended as the separator
    // OpenBoxField compares.
    QByteArray message(column);
    message.append('\0');
    message.append(unitsOf(plain), plain.size() * 2);
    QByteArray out(qsizetype(1 + crypto_box_SEALBYTES) + message.size(), Qt::Uninitialized);
    out[0] = char(kBoxTag);
    crypto_box_seal(bytes(out.data() + 1), bytes(message.constData()), size_t(message.size()),
                    bytes(publicKey.constData()));
    // The message held the plain text, so it is wiped once sealed.
    sodium_memzero(message.data(), size_t(message.size()));
    return out;
}

std::optional<QString> OpenBoxField(const QByteArray& publicKey, const GuardedKey& secret,
                                    const char* column, const char* stored, size_t size) {
    // The prefix counts the column and its NUL; the size check covers the tag byte, the 48 bytes
    // of box overhead and that prefix.
    const size_t prefix = std::strlen(column) + 1;
    if (KindOf(stored, size) != SealedKind::Box || size < 1 + crypto_box_SEALBYTES + prefix ||
        publicKey.size() != qsizetype(kBoxPublicKeySize))
        return std::nullopt;
    QByteArray message(qsizetype(size - 1 - crypto_box_SEALBYTES), Qt::Uninitialized);
    bool ok = false;
    // If with() skips the callback, ok stays false and nothing is returned.
    secret.with([&](const unsigned char* sk) {
        ok = crypto_box_seal_open(bytes(message.data()), bytes(stored + 1), size - 1,
                                  bytes(publicKey.constData()), sk) == 0;
    });
    std::optional<QString> text;
    // The NUL is part of the comparison, so "FIELD_1" does not match a message led by "FIELD_10";
    // the rest must be an even number of bytes to be whole units.
    if (ok && std::memcmp(message.constData(), column, prefix) == 0 &&
        (size_t(message.size()) - prefix) % 2 == 0) {
        QString out(qsizetype((size_t(message.size()) - prefix) / 2), Qt::Uninitialized);
        std::memcpy(out.data(), message.constData() + prefix, size_t(message.size()) - prefix);
        text = std::move(out);
    }
    // Wiped whether or not the column matched.
    sodium_memzero(message.data(), size_t(message.size()));
    return text;
}

SealedKind KindOf(const char* stored, size_t size) {
    // An empty value is Unknown before stored[0] is read.
    if (size == 0)
        return SealedKind::Unknown;
    switch (static_cast<unsigned char>(stored[0])) {
    case kUnderKeyTag:
    case kUnderKeyUtf8Tag:
        return SealedKind::UnderKey;
    case kBoxTag:
        return SealedKind::Box;
    default:
        return SealedKind::Unknown;
    }
}

BoxKeys NewBoxKeys() {
    EnsureSodium();
    BoxKeys keys;
    keys.publicKey = QByteArray(kBoxPublicKeySize, Qt::Uninitialized);
    keys.secretKey = GuardedKey::Blank(kBoxSecretKeySize);
    // The secret key is written straight into guarded memory, the public key into an ordinary
    // array.
    keys.secretKey.fill(
        [&](unsigned char* sk) { crypto_box_keypair(bytes(keys.publicKey.data()), sk); });
    return keys;
}

} // namespace vault
