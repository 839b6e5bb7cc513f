#pragma once

#include <QByteArray>
#include <QString>

namespace vault {

// The one-byte key every caller passes twice, for the low and the high byte of each code unit.
constexpr quint8 kFieldKey = 211;

// XORs the low byte of every UTF-16 code unit with lowKey and the high byte with highKey
// (which must lie in 0-255). Its own inverse; the result has the input's length.
QString ScrambleField(const QString& text, quint8 lowKey, quint16 highKey);

// Scrambled fields are stored as big-endian code units in a BLOB: every unit, 0 and lone
// surrogates included, comes back exactly, and the engine's byte order is code-unit order.
QByteArray FieldToBlob(const QString& scrambled);
QString FieldFromBlob(const QByteArray& blob);

} // namespace vault
