#pragma once

#include <QString>

namespace tessel {

// The interface language kept in the vault's settings row, read and written with a
// connection of its own, since either may happen while nobody is logged in.

// The stored language base (0, 100, ... 500); 0 when it cannot be read.
qint16 ReadStoredLanguage(const QString& vaultPath);

// Stores the base as its decimal text after one blank (" 300"). False on any failure.
bool StoreLanguage(const QString& vaultPath, qint16 languageBase);

} // namespace tessel
