#pragma once

#include <QString>

#include <optional>

namespace lang {

// The whole text read as a number and rounded to the nearest 16-bit integer (halves to even).
// Blanks around the number are allowed; anything else, or a value outside 16 bits, gives
// nothing.
std::optional<qint16> StrictNumber(const QString& text);

// The number at the start of the text (after leading blanks), rounded like StrictNumber;
// 0 when the text does not start with a number or the value does not fit 16 bits.
qint16 LeadingNumber(const QString& text);

// The string id of text `number` in the block `languageBase`; nothing when the sum leaves
// 16 bits.
std::optional<qint16> StringId(qint16 languageBase, qint16 number);

} // namespace lang
