#pragma once

#include "Connection.h"

#include <QtGlobal>

namespace vault {

// The two everyday-safety preferences of the settings row: how long a copied user ID or
// password stays on the clipboard, and whether the vault logs off with the screen. Vaults made
// before these existed lack their columns; they read as the defaults and gain the columns at
// the first save.
struct SafetySettings {
    static constexpr qint32 kDefaultClipboardSeconds = 10;
    static constexpr qint32 kMaxClipboardSeconds = 3600;

    qint32 clipboardSeconds = kDefaultClipboardSeconds; // 0: the clipboard is never cleared
    bool logOffWithScreen = true; // log off when the screen locks or the machine sleeps
};

// The stored values, each falling back to its default when missing or out of range. Engine
// failures throw VaultError.
SafetySettings ReadSafetySettings(Connection& db);

// Writes both values to the settings row, adding the columns to an older vault first. Throws
// VaultError; nothing is written then.
void WriteSafetySettings(const SafetySettings& settings, Connection& db);

} // namespace vault
