/*
 * Reads and writes the LANGUAGE field of the row with ID=1 in tabsys. Each call opens its own
 * connection and turns a vault error into 0 or false.
 */
#include "LanguageStore.h"

#include "Connection.h"
#include "databasefunc.h"

namespace tessel {

qint16 ReadStoredLanguage(const QString& vaultPath) {
    try {
        vault::Connection db = vault::Connection::open(vaultPath);
        bool ok = false;
        const int base = vault::GetField(QStringLiteral("LANGUAGE"), QStringLiteral("tabsys"),
                                         QStringLiteral("ID=1"), db)
                             .trimmed()
                             .toInt(&ok);
        // Text that is no integer, or one outside 16 bits such as "40000", also yields 0.
        return ok && base >= -32768 && base <= 32767 ? qint16(base) : 0;
    } catch (const vault::VaultError&) {
        return 0;
    }
}

bool StoreLanguage(const QString& vaultPath, qint16 languageBase) {
    try {
        vault::Connection db = vault::Connection::open(vaultPath);
        return vault::UpdateField(QStringLiteral("LANGUAGE"),
                                  QLatin1Char(' ') + QString::number(languageBase),
                                  QStringLiteral("tabsys"), QStringLiteral("ID=1"), db);
    } catch (const vault::VaultError&) {
        return false;
    }
}

} // namespace tessel
