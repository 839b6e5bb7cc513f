#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessel {

// The language offset is kept in the settings row (LANGUAGE) as its decimal text, led by a
// blank when it is not negative: " 0", " 300".
QString StoredLanguage(qint32 base);

// The stored text as a number, surrounding blanks allowed and fractions rounded to the nearest
// even; nothing when the text is not a number that fits 32 bits.
std::optional<qint32> ParseStoredLanguage(const QString& text);

// The stored language, read with a connection of its own; nothing when the vault cannot be read
// or holds no number.
std::optional<qint32> ReadLanguage(const QString& vaultPath);

// Writes the language with a connection of its own. False when the vault cannot be written.
bool WriteLanguage(const QString& vaultPath, qint16 base);

// The LanguageBase a stored value gives: the value when it fits 16 bits, else fallback.
qint16 LanguageBaseFromStored(std::optional<qint32> stored, qint16 fallback);

} // namespace tessel
