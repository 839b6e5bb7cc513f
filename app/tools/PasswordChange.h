#pragma once

#include "vault/Connection.h"

#include <QString>

namespace tessel {

enum class PasswordChangeResult {
    Incomplete, // one of the three boxes is empty: nothing is done, nothing is said
    InvalidOld,
    InvalidNew,
    SaveFailed,
    Saved,
};

// Checks the old master password against the stored encoding and the new one against its
// repetition (exact, case-sensitive), then stores the new encoding.
PasswordChangeResult ChangeMasterPassword(const QString& oldPassword, const QString& newPassword,
                                          const QString& newPassword2, vault::Connection& db);

// The message of a failed change ("Invalid Old Password", ...); empty for Incomplete and Saved.
QString PasswordChangeMessage(PasswordChangeResult result);

} // namespace tessel
