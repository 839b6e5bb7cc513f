/*
 * Reads and writes the vault's single settings row (table tabsys, row ID=1) through GetField and
 * UpdateField, turning stored text into numbers with fallbacks. Password checks branch on FormOf:
 * a sealed vault is checked by Unlock and never stores an encoding, an open one compares
 * EncodePassword's output with FIELD_1. Functions taking a path open a Connection of their own and
 * turn a VaultError into a neutral answer. The clipboard and screen columns may be missing from
 * older vaults, so reads look them up by name and the write adds them inside its transaction
 * first.
 */
#include "vault/Settings.h"

#include "vault/Encodepass.h"
#include "vault/SealedVault.h"
#include "vault/databasefunc.h"

#include <cmath>
#include <limits>

namespace vault {

namespace {

const QString kTable = QStringLiteral("tabsys");
const QString kRow = QStringLiteral("ID=1");
const QString kPassword = QStringLiteral("FIELD_1");
const QString kLanguage = QStringLiteral("LANGUAGE");
const QString kTreeHeight = QStringLiteral("EXPEND");

QString setting(const QString& column, Connection& db) {
    return GetField(column, kTable, kRow, db);
}

bool storeSetting(const QString& column, const QString& value, Connection& db) {
    return UpdateField(column, value, kTable, kRow, db);
}

// Trims, then reads a whole decimal number: " 300 " gives 300, while "30.5" or "abc" gives
// fallback.
qint32 numberOr(const QString& text, qint32 fallback) {
    bool ok = false;
    const qint32 n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

} // namespace

bool HasSettingsRow(Connection& db) {
    // Any FIELD_1 value other than kInvalidMark counts as a row.
    return setting(kPassword, db) != kInvalidMark;
}

bool PasswordMatches(const QString& typed, Connection& db) {
    if (FormOf(db) == VaultForm::Sealed) {
        // Unlocked gives true, Failed throws its error, and any other status, such as a wrong
        // password, gives false.
        const UnlockResult r = Unlock(db, typed);
        if (r.status == UnlockResult::Status::Failed)
            throw VaultError(r.error);
        return r.status == UnlockResult::Status::Unlocked;
    }
    return EncodePassword(typed) == setting(kPassword, db);
}

bool StorePassword(const QString& password, Connection& db) {
    // FormOf may throw; that also gives false, so nothing is written to a vault whose form is
    // unknown.
    try {
        // A sealed vault keeps no encoding: its password change wraps the vault key anew.
        if (FormOf(db) == VaultForm::Sealed)
            return false;
    } catch (const VaultError&) {
        return false;
    }
    return storeSetting(kPassword, EncodePassword(password), db);
}

QString StoredLanguage(qint32 base) {
    const QString digits = QString::number(base);
    // 300 gives " 300", -5 gives "-5".
    return base < 0 ? digits : QLatin1Char(' ') + digits;
}

std::optional<qint32> ParseStoredLanguage(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // In the default rounding mode ties go to even: 2.5 gives 2, 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // Checked before the cast because converting an out-of-range double to an integer is
    // undefined.
    if (rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

qint16 LanguageBaseFromStored(std::optional<qint32> stored, qint16 fallback) {
    // 40000 fits 32 bits but not 16, so it gives fallback.
    if (!stored || *stored < std::numeric_limits<qint16>::min() ||
        *stored > std::numeric_limits<qint16>::max())
        return fallback;
    return static_cast<qint16>(*stored);
}

std::optional<qint32> ReadLanguage(Connection& db) {
    try {
        return ParseStoredLanguage(setting(kLanguage, db));
    } catch (const VaultError&) {
        return std::nullopt;
    }
}

std::optional<qint32> ReadLanguage(const QString& vaultPath) {
    try {
        // The connection lives only for this call and closes when it returns.
        Connection db = Connection::open(vaultPath);
        return ReadLanguage(db);
    } catch (const VaultError&) {
        return std::nullopt;
    }
}

bool WriteLanguage(qint16 base, Connection& db) {
    return storeSetting(kLanguage, StoredLanguage(base), db);
}

bool WriteLanguage(const QString& vaultPath, qint16 base) {
    try {
        Connection db = Connection::open(vaultPath);
        return WriteLanguage(base, db);
    } catch (const VaultError&) {
        return false;
    }
}

bool StoreTreeHeight(qint16 winmode, Connection& db) {
    // Any mode other than 1 is stored as "0", so 2 reads back as 0.
    return storeSetting(kTreeHeight, winmode == 1 ? QStringLiteral("1") : QStringLiteral("0"), db);
}

qint16 ReadTreeHeight(const QString& vaultPath) {
    try {
        Connection db = Connection::open(vaultPath);
        // An exact text match: " 1" reads as 0.
        return setting(kTreeHeight, db) == QLatin1String("1") ? 1 : 0;
    } catch (const VaultError&) {
        return 0;
    }
}

LogoffValues ReadLogoffValues(Connection& db, const LogoffValues& fallback) {
    LogoffValues v;
    // Each value falls back on its own; a bad FIELD_COUNT does not stop the other two from being
    // read.
    v.seconds = numberOr(setting(QStringLiteral("FIELD_COUNT"), db), fallback.seconds);
    v.checkNever =
        qint16(numberOr(setting(QStringLiteral("FIELD_CHECKNEVER"), db), fallback.checkNever));
    v.exitApp = qint16(numberOr(setting(QStringLiteral("FIELD_EXITAPP"), db), fallback.exitApp));
    return v;
}

namespace {

// Added after the first release; older vaults gain them at the first save.

const char kClipboardColumn[] = "FIELD_CLIPCLEAR";
const char kScreenColumn[] = "FIELD_LOCKWITHSCREEN";

bool hasColumn(Connection& db, const char* column) {
    // The statement is only prepared, never stepped; a negative column index means the column is
    // absent.
    Statement st = db.prepare(QStringLiteral("select * from tabsys where ID=1"));
    return st.columnIndex(QLatin1String(column)) >= 0;
}

// Runs inside WriteSafetySettings' transaction, so added columns commit or roll back with the
// update.
void addMissingColumns(Connection& db) {
    // The column names are this file's constants, never text from outside.
    if (!hasColumn(db, kClipboardColumn))
        db.exec(QStringLiteral("alter table tabsys add column %1 integer")
                    .arg(QLatin1String(kClipboardColumn)));
    if (!hasColumn(db, kScreenColumn))
        db.exec(QStringLiteral("alter table tabsys add column %1 integer")
                    .arg(QLatin1String(kScreenColumn)));
}

} // namespace

SafetySettings ReadSafetySettings(Connection& db) {
    SafetySettings s;
    Statement st = db.prepare(QStringLiteral("select * from tabsys where ID=1"));
    // No row gives the defaults.
    if (!st.step())
        return s;
    const int clip = st.columnIndex(QLatin1String(kClipboardColumn));
    if (clip >= 0 && !st.isNull(clip)) {
        const qint64 seconds = st.integer(clip);
        // 7200 or -1 is out of range and leaves the default of 10 seconds.
        if (seconds >= 0 && seconds <= SafetySettings::kMaxClipboardSeconds)
            s.clipboardSeconds = qint32(seconds);
    }
    const int screen = st.columnIndex(QLatin1String(kScreenColumn));
    if (screen >= 0 && !st.isNull(screen))
        s.logOffWithScreen = st.integer(screen) != 0;
    return s;
}

void WriteSafetySettings(const SafetySettings& settings, Connection& db) {
    // Checked before the transaction opens, so a bad value changes nothing.
    if (settings.clipboardSeconds < 0 ||
        settings.clipboardSeconds > SafetySettings::kMaxClipboardSeconds)
        throw VaultError(QStringLiteral("The clipboard time must be 0 to %1 seconds.")
                             .arg(SafetySettings::kMaxClipboardSeconds));
    Transaction tx(db);
    addMissingColumns(db);
    Statement st =
        db.prepare(QStringLiteral("update tabsys set %1=?1,%2=?2 where ID=1")
                       .arg(QLatin1String(kClipboardColumn), QLatin1String(kScreenColumn)));
    // The bool is bound as 0 or 1.
    st.bind(1, qint64(settings.clipboardSeconds)).bind(2, qint64(settings.logOffWithScreen));
    st.step();
    // Anything but one changed row means row ID=1 is missing; throwing here skips the commit.
    if (db.changes() != 1)
        throw VaultError(QStringLiteral("No current record."));
    tx.commit();
}

} // namespace vault
