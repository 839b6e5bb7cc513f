/*
 * Creates new vault files and checks existing ones. Creation follows a fixed order: refuse an
 * existing path, make missing folders with mode 0700 and the file exclusively with mode 0600, then
 * open it with the program's key and, in one transaction, create the schema, insert the settings
 * row and, for a sealed vault, write its sealing data. A failure after the file exists removes it
 * and throws VaultNotCreated with the path and reason. VaultFileProblem opens a file and reports
 * its first problem as text.
 */
#include "vault/VaultFile.h"

#include "vault/Encodepass.h"
#include "vault/SealedVault.h"
#include "vault/databasefunc.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vault {

namespace {

// Indexes serve the tree's "where PID= order by descript" and "where LINK_ID= order by
// FIELD_1" reads, so a rebuild never scans a whole table once per group.
const char* const kSchemaStatements[] = {
    "create table tabmain (ID integer primary key, PID integer not null default 0, "
    "DESCRIPT text, IFEXPEND text not null default 'false')",
    "create index tabmain_pid on tabmain (PID, DESCRIPT)",
    "create table tabmx (ID integer primary key autoincrement, LINK_ID integer not null, "
    "FIELD_1 blob, FIELD_2 blob, FIELD_3 blob, FIELD_4 blob, FIELD_5 blob)",
    "create index tabmx_link on tabmx (LINK_ID, FIELD_1)",
    "create table tabsys (ID integer primary key, FIELD_1 text, LANGUAGE text, EXPEND text, "
    "FIELD_COUNT text, FIELD_CHECKNEVER integer, FIELD_EXITAPP integer)",
};

} // namespace

QString VaultFileProblem(const QString& path) {
    try {
        Connection db = Connection::open(path);
        // A healthy file yields one row, "ok"; otherwise at most the first three findings are
        // shown, joined by "; ".
        Statement st = db.prepare(QStringLiteral("PRAGMA integrity_check"));
        QStringList findings;
        while (st.step())
            findings << st.text(0);
        if (findings != QStringList{QStringLiteral("ok")})
            return QStringLiteral("it fails the integrity check (%1)")
                .arg(findings.mid(0, 3).join(QStringLiteral("; ")));
        return SchemaProblem(db);
    } catch (const VaultError&) {
        return QStringLiteral("it does not open as a vault with this program's key, or it is "
                              "damaged");
    }
}

bool MakePrivateFolders(const QString& folder) {
    // Recurses up to the first existing ancestor, then makes each missing level on the way back
    // down.
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return true;
    if (!MakePrivateFolders(QFileInfo(absolute).path()))
        return false;
    const QByteArray local = QFile::encodeName(absolute);
    // Existing folders keep their own modes; only new ones get 0700, further narrowed by the
    // umask.
    if (::mkdir(local.constData(), 0700) == 0)
        return true;
    // Made meanwhile by someone else is fine; otherwise the caller reports mkdir's reason, which
    // the look at the folder must not overwrite.
    const int reason = errno;
    if (QFileInfo(absolute).isDir())
        return true;
    errno = reason;
    return false;
}

bool CreatePrivateFile(const QString& path) {
    const QByteArray local = QFile::encodeName(path);
    // O_EXCL makes the open fail if the path exists by now, even though createVault checked just
    // before.
    const int fd = ::open(local.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600); // the umask may have narrowed it, never widened; make it exact
    ::close(fd);
    return true;
}

namespace {

void createVault(const QString& path, const QString& password, const SealCost* sealing) {
    const QFileInfo info(path);
    if (info.exists())
        throw VaultError(QStringLiteral("The vault file \"%1\" already exists.").arg(path));
    if (!MakePrivateFolders(info.absolutePath()) || !CreatePrivateFile(path)) {
        // errno is read right away, before any other call can change it.
        const QString reason = QString::fromLocal8Bit(strerror(errno));
        throw VaultError(
            Failure::VaultNotCreated, {path, reason},
            QStringLiteral("The vault file \"%1\" cannot be created: %2").arg(path, reason));
    }
    try {
        Connection db = Connection::openRaw(path, Connection::vaultKeyHex(), true);
        Transaction tx(db);
        for (const char* sql : kSchemaStatements)
            db.exec(QLatin1String(sql));
        Statement st = db.prepare(
            QStringLiteral("insert into tabsys (ID,FIELD_1,LANGUAGE,EXPEND,FIELD_COUNT,"
                           "FIELD_CHECKNEVER,FIELD_EXITAPP) values (1,?1,' 0','0','300',0,0)"));
        // Even a sealed vault stores the encoded password in FIELD_1 here.
        st.bind(1, EncodePassword(password));
        st.step();
        if (sealing)
            WriteFreshSealing(db, password, *sealing);
        tx.commit();
    } catch (const VaultError& e) {
        // The half-made file is removed whichever step failed; the engine's description becomes
        // the reason.
        QFile::remove(path);
        throw VaultError(Failure::VaultNotCreated, {path, e.description()},
                         QStringLiteral("The vault file \"%1\" cannot be created: %2")
                             .arg(path, e.description()));
    }
}

} // namespace

void CreateVault(const QString& path) {
    // kInitialPassword with no sealing data.
    createVault(path, kInitialPassword, nullptr);
}

void CreateSealedVault(const QString& path, const QString& password, const SealCost& cost) {
    createVault(path, password, &cost);
}

} // namespace vault
