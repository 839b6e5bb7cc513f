/*
 * Chooses for each vault how a field's text becomes stored bytes and back again. One of three
 * factories sets the flags that pick the path: an open value XOR-scrambles, a filing value seals
 * boxes under the public key, and an unlocked value seals under the vault key. Reading a sealed
 * value dispatches on the kind KindOf finds in the stored bytes.
 */
#include "vault/FieldKeys.h"

#include "vault/ScrambleField.h"
#include "vault/Sealing.h"

namespace vault {

namespace {
const char* const kColumns[] = {"FIELD_1", "FIELD_2", "FIELD_3", "FIELD_4", "FIELD_5"};
} // namespace

const char* FieldKeys::column(int field) {
    // There is no range check, so field must lie between 0 and 4.
    return kColumns[field];
}

FieldKeys FieldKeys::Open() {
    return FieldKeys();
}

FieldKeys FieldKeys::Unlocked(GuardedKey vaultKey, QByteArray boxPublicKey, GuardedKey boxSecret) {
    FieldKeys keys;
    keys.sealed_ = true;
    keys.vaultKey_ = std::move(vaultKey);
    keys.boxPublicKey_ = std::move(boxPublicKey);
    keys.boxSecret_ = std::move(boxSecret);
    return keys;
}

FieldKeys FieldKeys::Filing(QByteArray boxPublicKey) {
    FieldKeys keys;
    keys.sealed_ = true;
    keys.filing_ = true;
    keys.boxPublicKey_ = std::move(boxPublicKey);
    return keys;
}

char16_t FieldKeys::scrambleMask() {
    // Both bytes of the mask are kFieldKey, matching the two kFieldKey arguments that store and
    // read pass to ScrambleField.
    return char16_t((kFieldKey << 8) | kFieldKey);
}

QByteArray FieldKeys::store(int field, const QString& plain) const {
    if (!sealed_)
        return FieldToBlob(ScrambleField(plain, kFieldKey, kFieldKey));
    if (filing_)
        return BoxField(boxPublicKey_, column(field), plain);
    return SealField(vaultKey_, column(field), plain); // throws once the key is wiped
}

std::optional<QString> FieldKeys::read(int field, const Statement& st, int column) const {
    if (!sealed_)
        return ScrambleField(st.text(column), kFieldKey, kFieldKey);
    // Straight from the engine's buffer: no copy of the stored value.
    return read(field, st.bytes(column));
}

std::optional<QString> FieldKeys::read(int field, QByteArrayView stored) const {
    switch (KindOf(stored.constData(), size_t(stored.size()))) {
    case SealedKind::UnderKey:
        return OpenField(vaultKey_, FieldKeys::column(field), stored.constData(),
                         size_t(stored.size()));
    case SealedKind::Box:
        return OpenBoxField(boxPublicKey_, boxSecret_, FieldKeys::column(field), stored.constData(),
                            size_t(stored.size()));
    case SealedKind::Unknown:
        break;
    }
    // A value of unknown kind reads as nothing rather than throwing.
    return std::nullopt;
}

bool FieldKeys::isBox(const Statement& st, int column) const {
    const QByteArrayView stored = st.bytes(column);
    // An open vault answers false without asking KindOf, because the && stops at sealed_.
    return sealed_ && KindOf(stored.constData(), size_t(stored.size())) == SealedKind::Box;
}

void FieldKeys::wipe() {
    vaultKey_.wipe();
    boxSecret_.wipe();
}

} // namespace vault
