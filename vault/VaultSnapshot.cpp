#include "vault/VaultSnapshot.h"

#include "vault/Connection.h"

#include <sqlcipher/sqlite3.h>

#include <limits>

namespace vault {

namespace {

QString unreadable(const QString& path, sqlite3* db) {
    return QStringLiteral("The vault file \"%1\" cannot be read: %2").arg(path, engineMessage(db));
}

} // namespace

VaultSnapshot::VaultSnapshot(const QString& path) {
    Connection db = Connection::open(path);
    // Ended by the COMMIT below; on a throw, closing the connection ends it.
    db.exec(QStringLiteral("BEGIN"));
    // The first read takes the shared lock that the transaction then holds to its end.
    {
        Statement st = db.prepare(QStringLiteral("select count(*) from sqlite_master"));
        st.step();
    }
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK ||
        size < 0 || size > std::numeric_limits<int>::max())
        throw VaultError(unreadable(path, db.handle()));
    bytes_.resize(qsizetype(size));
    if (size > 0 && file->pMethods->xRead(file, bytes_.data(), int(size), 0) != SQLITE_OK)
        throw VaultError(unreadable(path, db.handle()));
    db.exec(QStringLiteral("COMMIT"));
}

} // namespace vault
