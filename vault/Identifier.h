#pragma once

#include <QString>
#include <QtGlobal>

namespace vault {

// The row identifier that text names (surrounding blanks allowed). Throws VaultError naming
// what it is, when the text is no number.
qint64 IdFromText(const QString& text, const char* what);

} // namespace vault
