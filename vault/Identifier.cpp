/*
 * Converts identifier text, after trimmed() drops surrounding white space of any kind, to a
 * qint64, or throws VaultError quoting the text.
 */
#include "vault/Identifier.h"

#include "vault/VaultError.h"

namespace vault {

qint64 IdFromText(const QString& text, const char* what) {
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw VaultError(QStringLiteral("Data type conversion error: %1 \"%2\" is not a number.")
                             .arg(QLatin1String(what), text));
    return id;
}

} // namespace vault
