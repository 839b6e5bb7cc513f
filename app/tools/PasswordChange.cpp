/*
 * Changes the master password through a fixed order of checks: empty boxes first, then the old
 * password by unlocking the vault, then the two new entries, and only after all of them a write. A
 * vault without sealed keys stores the new password's encoding, while a sealed one has its key
 * wrapped again under the new password. PasswordChangeMessage turns each failure into the text
 * shown to the user.
 */
#include "app/tools/PasswordChange.h"

#include "vault/SealedVault.h"
#include "vault/Settings.h"

namespace tessel {

PasswordChangeResult ChangeMasterPassword(const QString& oldPassword, const QString& newPassword,
                                          const QString& newPassword2, vault::Connection& db) {
    if (oldPassword.isEmpty() || newPassword.isEmpty() || newPassword2.isEmpty())
        return PasswordChangeResult::Incomplete;
    // The vault is unlocked before the new entries are compared, so a wrong old password is
    // reported as such even when the two new entries also differ.
    const vault::UnlockResult old = vault::Unlock(db, oldPassword);
    if (old.status == vault::UnlockResult::Status::Failed)
        return PasswordChangeResult::SaveFailed; // the vault cannot be read, so nothing is saved
    if (old.status == vault::UnlockResult::Status::WrongPassword)
        return PasswordChangeResult::InvalidOld;
    if (newPassword != newPassword2)
        return PasswordChangeResult::InvalidNew;
    if (!old.keys.sealed())
        return vault::StorePassword(newPassword, db) ? PasswordChangeResult::Saved
                                                     : PasswordChangeResult::SaveFailed;
    // A sealed vault's key is wrapped anew; no item is rewritten.
    try {
        vault::RewrapVaultKey(db, old.keys, newPassword);
    } catch (const vault::VaultError&) {
        // A vault error while rewrapping is reported like a failed store. The result is Saved only
        // when RewrapVaultKey returns without throwing.
        return PasswordChangeResult::SaveFailed;
    }
    return PasswordChangeResult::Saved;
}

QString PasswordChangeMessage(PasswordChangeResult result) {
    switch (result) {
    case PasswordChangeResult::InvalidOld:
        return QStringLiteral("Invalid Old Password");
    case PasswordChangeResult::InvalidNew:
        return QStringLiteral("Invalid New Password");
    case PasswordChangeResult::SaveFailed:
        return QStringLiteral("Save Failed");
    case PasswordChangeResult::Incomplete:
    case PasswordChangeResult::Saved:
        break;
    }
    return {};
}

} // namespace tessel
