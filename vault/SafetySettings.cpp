/*
 * Keeps the two safety preferences in the settings row with ID 1, in columns that older vaults may
 * lack. Reading keeps the struct's defaults for an absent column, a NULL or an out-of-range value;
 * writing checks the clipboard time first, then adds any missing column and updates both values
 * inside one transaction.
 */
#include "SafetySettings.h"

namespace vault {

namespace {

const char kClipboardColumn[] = "FIELD_CLIPCLEAR";
const char kScreenColumn[] = "FIELD_LOCKWITHSCREEN";

// The column is looked up in the prepared query's result columns without stepping it, so the
// answer does not depend on the row existing.
bool hasColumn(Connection& db, const char* column) {
    Statement st = db.prepare(QStringLiteral("select * from tabsys where ID=1"));
    return st.columnIndex(QLatin1String(column)) >= 0;
}

// Each column is added only when absent, so running this on a vault that already has both changes
// nothing.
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
    // No row with ID 1: both values keep their defaults.
    if (!st.step())
        return s;
    const int clip = st.columnIndex(QLatin1String(kClipboardColumn));
    if (clip >= 0 && !st.isNull(clip)) {
        const qint64 seconds = st.integer(clip);
        // A stored 7200, above the maximum of 3600, or a negative number is ignored and the
        // default 10 stays.
        if (seconds >= 0 && seconds <= SafetySettings::kMaxClipboardSeconds)
            s.clipboardSeconds = qint32(seconds);
    }
    const int screen = st.columnIndex(QLatin1String(kScreenColumn));
    // Any nonzero integer reads as true.
    if (screen >= 0 && !st.isNull(screen))
        s.logOffWithScreen = st.integer(screen) != 0;
    return s;
}

void WriteSafetySettings(const SafetySettings& settings, Connection& db) {
    if (settings.clipboardSeconds < 0 ||
        settings.clipboardSeconds > SafetySettings::kMaxClipboardSeconds)
        throw VaultError(QStringLiteral("The clipboard time must be 0 to %1 seconds.")
                             .arg(SafetySettings::kMaxClipboardSeconds));
    // The column additions and the update are committed together at the end.
    Transaction tx(db);
    addMissingColumns(db);
    Statement st =
        db.prepare(QStringLiteral("update tabsys set %1=?1,%2=?2 where ID=1")
                       .arg(QLatin1String(kClipboardColumn), QLatin1String(kScreenColumn)));
    st.bind(1, qint64(settings.clipboardSeconds)).bind(2, qint64(settings.logOffWithScreen));
    st.step();
    // Zero changed rows means the row with ID 1 is missing; throwing here skips the commit of the
    // added columns as well.
    if (db.changes() != 1)
        throw VaultError(QStringLiteral("No current record."));
    tx.commit();
}

} // namespace vault
