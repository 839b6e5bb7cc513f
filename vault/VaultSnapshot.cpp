#include "VaultSnapshot.h"

#include <sqlcipher/sqlite3.h>

namespace vault {

namespace {

QString unreadable(const QString& path, sqlite3* db) {
    return QStringLiteral("The vault file \"%1\" cannot be read: %2").arg(path, engineMessage(db));
}

} // namespace

VaultSnapshot::VaultSnapshot(const QString& path) : db_(Connection::open(path)) {
    db_.exec(QStringLiteral("BEGIN"));
    // The first read takes the shared lock that the transaction then holds to its end.
    Statement st = db_.prepare(QStringLiteral("select count(*) from sqlite_master"));
    st.step();
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(db_.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file_) !=
            SQLITE_OK ||
        !file_ || !file_->pMethods || file_->pMethods->xFileSize(file_, &size) != SQLITE_OK)
        throw VaultError(unreadable(path, db_.handle()));
    size_ = size;
}

VaultSnapshot::~VaultSnapshot() {
    try {
        db_.exec(QStringLiteral("COMMIT"));
    } catch (const VaultError&) {
    }
}

qint64 VaultSnapshot::read(qint64 offset, char* data, qint64 n) {
    n = qMin(n, size_ - offset);
    if (n <= 0)
        return 0;
    const int rc = file_->pMethods->xRead(file_, data, int(n), offset);
    return rc == SQLITE_OK ? n : -1;
}

} // namespace vault
