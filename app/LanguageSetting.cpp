/*
 * Converts the language offset between a number and the text of the LANGUAGE field in the settings
 * row. It also reads and writes that field through a connection opened for each call, turning
 * vault errors into an empty result or false.
 */
#include "LanguageSetting.h"

#include "Connection.h"
#include "databasefunc.h"

#include <cmath>
#include <limits>

namespace tessel {

QString StoredLanguage(qint32 base) {
    const QString digits = QString::number(base);
    // For example, 300 gives " 300" and -5 gives "-5".
    return base < 0 ? digits : QLatin1Char(' ') + digits;
}

std::optional<qint32> ParseStoredLanguage(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // nearbyint uses the current rounding mode, by default to nearest with ties to even: "2.5"
    // gives 2 and "3.5" gives 4.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

std::optional<qint32> ReadLanguage(const QString& vaultPath) {
    try {
        vault::Connection db = vault::Connection::open(vaultPath);
        return ParseStoredLanguage(vault::GetField(
            QStringLiteral("LANGUAGE"), QStringLiteral("tabsys"), QStringLiteral("ID=1"), db));
    } catch (const vault::VaultError&) {
        return std::nullopt;
    }
}

bool WriteLanguage(const QString& vaultPath, qint16 base) {
    try {
        vault::Connection db = vault::Connection::open(vaultPath);
        return vault::UpdateField(QStringLiteral("LANGUAGE"), StoredLanguage(base),
                                  QStringLiteral("tabsys"), QStringLiteral("ID=1"), db);
    } catch (const vault::VaultError&) {
        return false;
    }
}

qint16 LanguageBaseFromStored(std::optional<qint32> stored, qint16 fallback) {
    // A stored 40000 parses as 32 bits but does not fit 16, so it gives fallback, as an unreadable
    // value does.
    if (!stored || *stored < std::numeric_limits<qint16>::min() ||
        *stored > std::numeric_limits<qint16>::max())
        return fallback;
    return static_cast<qint16>(*stored);
}

} // namespace tessel
