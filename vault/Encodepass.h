#pragma once

#include <QString>

namespace vault {

// The one-way encoding of the master password stored in the settings row. Characters enter
// through their Windows-1252 code; a character outside that code page counts as "?" (63).
// The decimal separator of the product's number text is an argument so that the encoding does
// not depend on the locale; the program always passes '.'.
QString EncodePassword(const QString& password, QChar decimalSeparator = QLatin1Char('.'));

// The hexadecimal form of the number spelled by the decimal codes of the (one to three)
// characters of the window, written one after the other.
QString CodesToHex(const QString& window);

// Windows-1252 code of one UTF-16 code unit; 63 ("?") when the code page lacks it.
int AnsiCode(QChar c);

// The number text of the product: 15 significant digits, exponent form from 1E+15 on.
QString ProductText(double value, QChar decimalSeparator);

} // namespace vault
