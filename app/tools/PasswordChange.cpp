#include "PasswordChange.h"

#include "Settings.h"

namespace tessel {

PasswordChangeResult ChangeMasterPassword(const QString& oldPassword, const QString& newPassword,
                                          const QString& newPassword2, vault::Connection& db) {
    if (oldPassword.isEmpty() || newPassword.isEmpty() || newPassword2.isEmpty())
        return PasswordChangeResult::Incomplete;
    bool oldMatches = false;
    try {
        oldMatches = vault::PasswordMatches(oldPassword, db);
    } catch (const vault::VaultError&) {
        return PasswordChangeResult::SaveFailed; // the vault cannot be read, so nothing is saved
    }
    if (!oldMatches)
        return PasswordChangeResult::InvalidOld;
    if (newPassword != newPassword2)
        return PasswordChangeResult::InvalidNew;
    if (!vault::StorePassword(newPassword, db))
        return PasswordChangeResult::SaveFailed;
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
