/*
 * Reads vault and file state back for the fault tests and runs faults_helper. IntegrityCheck and
 * ItemCount turn a VaultError into a value, so they can be polled while another process holds the
 * vault. ReadItems and GroupIds let the error propagate. RunHelper collects the helper's output
 * and separates out the lines meant for the user.
 */
#include "tests/faults/FaultFixtures.h"

#include "tests/faults/ChildProcess.h"
#include "tests/faults/FaultItems.h"
#include "vault/ScrambleField.h"

#include <QDir>
#include <QFile>

// A missing or unreadable file reads the same as an empty one.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file that cannot be opened is skipped silently; Truncate replaces any earlier content.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Each row of the check is joined with newlines; a sound vault yields the single row "ok".
QString IntegrityCheck(const QString& vaultPath) {
    try {
        vault::Connection db = vault::Connection::open(vaultPath);
        vault::Statement st = db.prepare(QStringLiteral("PRAGMA integrity_check"));
        QStringList lines;
        while (st.step())
            lines << st.text(0);
        return lines.join(QLatin1Char('\n'));
    } catch (const vault::VaultError& e) {
        return e.description();
    }
}

namespace {

// Applies ScrambleField with vault::kFieldKey as both key arguments to the column's text.
QString unscrambled(const vault::Statement& st, int column) {
    return vault::ScrambleField(st.text(column), vault::kFieldKey, vault::kFieldKey);
}

} // namespace

// Columns FIELD_1 to FIELD_5 fill the five ItemFields in order, and LINK_ID becomes group.
QList<StoredItem> ReadItems(const QString& vaultPath) {
    vault::Connection db = vault::Connection::open(vaultPath);
    vault::Statement st = db.prepare(QStringLiteral(
        "select ID,LINK_ID,FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx order by ID"));
    QList<StoredItem> items;
    while (st.step())
        items.append({st.integer(0),
                      st.integer(1),
                      {unscrambled(st, 2), unscrambled(st, 3), unscrambled(st, 4),
                       unscrambled(st, 5), unscrambled(st, 6)}});
    return items;
}

int ItemCount(const QString& vaultPath) {
    try {
        vault::Connection db = vault::Connection::open(vaultPath);
        vault::Statement st = db.prepare(QStringLiteral("select count(*) from tabmx"));
        // Also -1 if the count query returns no row.
        return st.step() ? int(st.integer(0)) : -1;
    } catch (const vault::VaultError&) {
        return -1;
    }
}

QList<qint64> GroupIds(const QString& vaultPath) {
    vault::Connection db = vault::Connection::open(vaultPath);
    vault::Statement st = db.prepare(QStringLiteral("select ID from tabmain order by ID"));
    QList<qint64> ids;
    while (st.step())
        ids << st.integer(0);
    return ids;
}

// For example, count 5 and perFolder 2 put files 0 and 1 in "Part 0", 2 and 3 in "Part 1", and 4
// in "Part 2"; mkpath creates Big along the way.
QString MakeFavorites(const QString& folder, int count, int perFolder) {
    const QString top = folder + QStringLiteral("/Big");
    for (int i = 0; i < count; ++i) {
        const QString part = top + QStringLiteral("/Part %1").arg(i / perFolder);
        QDir().mkpath(part);
        WriteBytes(part + QLatin1Char('/') + FavoriteName(i),
                   "[InternetShortcut]\r\nURL=" + FavoriteUrl(i).toUtf8() + "\r\nIDList=\r\n");
    }
    return top;
}

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

HelperResult RunHelper(const QStringList& args, int timeoutMs) {
    // The offscreen platform lets the helper create windows with no display.
    ChildProcess child(HelperProgram(), args, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
    HelperResult r;
    r.finished = child.wait(timeoutMs);
    r.exitCode = child.exitCode();
    r.signal = child.termSignal();
    r.output = child.output();
    // mid(9) drops the nine-character "message: " prefix; "question: " lines are left out.
    for (const QString& line : r.output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("message: ")))
            r.messages << line.mid(9);
    return r;
}
