#pragma once

#include "vault/Connection.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace vault {

// The vault's one settings row: the master password's encoding, the interface language, the
// tree height, the log-off values, the clipboard time and the screen-lock switch. Nothing outside
// the store names its columns; everything that reads or writes a setting comes through here.

// --- Master password ---

// True when the vault holds its settings row; a vault without one could never be unlocked.
// Engine failures throw VaultError.
bool HasSettingsRow(Connection& db);

// True when the typed text is the master password: an open vault compares its encoding, a
// sealed one unwraps its key (about half a second). Engine failures and damaged sealing data
// throw VaultError.
bool PasswordMatches(const QString& typed, Connection& db);

// Stores a new master password in an open vault. False on any failure, and for a sealed vault
// (see RewrapVaultKey).
bool StorePassword(const QString& password, Connection& db);

// --- Language ---

// The language offset is kept as its decimal text, led by a blank when it is not negative:
// " 0", " 300".
QString StoredLanguage(qint32 base);

// The stored text as a number, surrounding blanks allowed and fractions rounded to the nearest
// even; nothing when the text is not a number that fits 32 bits.
std::optional<qint32> ParseStoredLanguage(const QString& text);

// The LanguageBase a stored value gives: the value when it fits 16 bits, else fallback.
qint16 LanguageBaseFromStored(std::optional<qint32> stored, qint16 fallback);

// The stored language; nothing when the vault cannot be read or holds no number.
std::optional<qint32> ReadLanguage(Connection& db);
// The same with a connection of its own, since the language is read while nobody is logged in.
std::optional<qint32> ReadLanguage(const QString& vaultPath);

// Writes the language. False when the vault cannot be written.
bool WriteLanguage(qint16 base, Connection& db);
bool WriteLanguage(const QString& vaultPath, qint16 base);

// --- Tree height ---

// Mode 0 is the short tree, 1 the tall one, kept as "0" or "1". While logged out the session's
// connection is closed and the write fails quietly.
bool StoreTreeHeight(qint16 winmode, Connection& db);

// The stored mode, read with a connection of its own: 1 only when the row holds "1"; 0 for any
// other value and when the vault cannot be read.
qint16 ReadTreeHeight(const QString& vaultPath);

// --- Log-off ---

struct LogoffValues {
    qint32 seconds = 0;    // idle time before the log-off
    qint16 checkNever = 0; // 1: never log off
    qint16 exitApp = 0;    // 1: end the program at the log-off
};

// The stored values; a value that is no whole number keeps the one in `fallback`. Engine
// failures throw VaultError.
LogoffValues ReadLogoffValues(Connection& db, const LogoffValues& fallback);

// --- Clipboard and screen lock ---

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
