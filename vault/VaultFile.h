#pragma once

#include "vault/Connection.h"
#include "vault/Sealing.h"

#include <QString>

namespace vault {

// Everything about the vault file itself: its schema, a fresh vault, and owner-only creation.

// The initial master password of a fresh vault.
inline const QString kInitialPassword = QStringLiteral("468");

// Creates a fresh vault in the open form at path: the missing folders owner-only (0700), the
// file owner-only (0600), the three tables, no groups or items, and the settings row. Refuses
// to touch an existing file. Throws VaultError naming the file.
void CreateVault(const QString& path);

// The same vault in the sealed form: no master password encoding, the sealing data for
// password (Argon2id at cost) instead. This is the vault the program creates.
void CreateSealedVault(const QString& path, const QString& password = kInitialPassword,
                       const SealCost& cost = StandardSealCost());

// Checks that the file at path is a sound vault: it opens with the vault's key, passes the
// engine's full integrity check and holds every table and column the program uses. Returns
// why not, in words for the user, or an empty text when it is sound.
QString VaultFileProblem(const QString& path);

// Creates the folders of path that are missing, each owner-only. False on failure.
bool MakePrivateFolders(const QString& folder);

// Creates a new, empty file readable by its owner only; fails if it exists.
bool CreatePrivateFile(const QString& path);

} // namespace vault
