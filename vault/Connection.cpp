#include "vault/Connection.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

#include <cstring>
#include <unistd.h>

namespace vault {

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr char kDatabasePassword[] = "p4r8s1t5u9v2w6";

QString describe(const QString& path, const QString& what) {
    return QStringLiteral("The vault file \"%1\" %2").arg(path, what);
}

const QString kDamaged = QStringLiteral("is damaged, keyed otherwise or not a vault at all.");

} // namespace

QString engineMessage(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no connection");
}

namespace {

// Damage met at any later read is told as at the open, naming the file, rather than as the
// engine's bare "database disk image is malformed".
VaultError failureOf(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    // The engine notices that the file it opened is no longer the one under the vault's name
    // and refuses to write, telling only "attempt to write a readonly database".
    if (db && rc == SQLITE_READONLY_DBMOVED) {
        const QString path = QString::fromUtf8(sqlite3_db_filename(db, "main"));
        if (QFileInfo::exists(path))
            return VaultError(Failure::VaultReplaced, {path},
                              describe(path, QStringLiteral("was replaced by another file while "
                                                            "it was open; nothing was saved. Log "
                                                            "in again to use the file now there.")),
                              rc);
        return VaultError(Failure::VaultVanished, {path},
                          describe(path, QStringLiteral("was deleted or moved away while it was "
                                                        "open; nothing was saved.")),
                          rc);
    }
    if (db && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB))
        return VaultError(describe(QString::fromUtf8(sqlite3_db_filename(db, "main")), kDamaged),
                          rc);
    // A full disk or a failing one: the system's own reason says more than "disk I/O error".
    if (db && (primary == SQLITE_FULL || primary == SQLITE_IOERR)) {
        const int error = sqlite3_system_errno(db);
        return VaultError(
            describe(QString::fromUtf8(sqlite3_db_filename(db, "main")),
                     QStringLiteral("could not be read or written: %1.")
                         .arg(error ? QString::fromLocal8Bit(strerror(error)) : engineMessage(db))),
            rc);
    }
    return VaultError(engineMessage(db), rc);
}

} // namespace

const QByteArray& Connection::vaultKeyHex() {
    static const QByteArray key =
        QCryptographicHash::hash(kDatabasePassword, QCryptographicHash::Sha256).toHex();
    return key;
}

Connection::Connection(Connection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

Connection::~Connection() {
    close();
}

void Connection::close() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

Connection Connection::open(const QString& path) {
    return openRaw(path, vaultKeyHex(), false);
}

Connection Connection::openWithKey(const QString& path, const QByteArray& rawKeyHex) {
    return openRaw(path, rawKeyHex, false);
}

Connection Connection::openUnkeyed(const QString& path) {
    sqlite3* db = nullptr;
    const QByteArray local = QFile::encodeName(path);
    const int rc = sqlite3_open_v2(local.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    Connection conn(db, path);
    if (rc != SQLITE_OK)
        throw VaultError(engineMessage(db), rc);
    sqlite3_extended_result_codes(db, 1);
    // As with a vault, a file that is no database shows only at the first read.
    sqlite3_stmt* stmt = nullptr;
    int step = sqlite3_prepare_v2(db, "select count(*) from sqlite_master", -1, &stmt, nullptr);
    if (step == SQLITE_OK)
        step = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (step != SQLITE_ROW)
        throw VaultError(engineMessage(db), step);
    return conn;
}

Connection Connection::openRaw(const QString& path, const QByteArray& rawKeyHex, bool create) {
    const QFileInfo info(path);
    if (!create) {
        if (!info.exists())
            throw VaultError(describe(path, QStringLiteral("does not exist.")));
        if (!info.isFile())
            throw VaultError(describe(path, QStringLiteral("is not a file.")));
        const QByteArray local = QFile::encodeName(path);
        if (::access(local.constData(), R_OK | W_OK) != 0)
            throw VaultError(describe(path, QStringLiteral("cannot be read and written with "
                                                           "your permissions.")));
        // The engine writes a journal beside the vault on every change.
        const QByteArray folder = QFile::encodeName(info.absolutePath());
        if (::access(folder.constData(), W_OK | X_OK) != 0)
            throw VaultError(describe(path, QStringLiteral("lies in a folder you cannot write "
                                                           "to, so no change could be saved.")));
    }

    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray local = QFile::encodeName(path);
    int rc = sqlite3_open_v2(local.constData(), &db, flags, nullptr);
    Connection conn(db, path);
    if (rc != SQLITE_OK)
        throw VaultError(
            describe(path, QStringLiteral("cannot be opened: %1").arg(engineMessage(db))), rc);
    const QByteArray rawKey = "x'" + rawKeyHex + "'";
    sqlite3_key(db, rawKey.constData(), int(rawKey.size()));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Freed space is zeroed: a field sealed or rewritten leaves no old text in the file.
    sqlite3_exec(db, "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr);
    sqlite3_extended_result_codes(db, 1);
    if (!create)
        conn.verifyVault();
    return conn;
}

// Setting a key never fails; a wrong key or a file that is no vault shows only at the first
// read. Read at once so the caller learns it now.
void Connection::verifyVault() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_,
                                "select count(*) from sqlite_master where type='table' and "
                                "name in ('tabmain','tabmx','tabsys')",
                                -1, &stmt, nullptr);
    int tables = 0;
    bool whole = true;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            tables = sqlite3_column_int(stmt, 0);
            whole = wholePages(); // while the read lock keeps writers out
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) {
        const int primary = rc & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
            throw VaultError(describe(path_, QStringLiteral("is damaged, keyed otherwise or not "
                                                            "a vault at all.")),
                             rc);
        throw VaultError(
            describe(path_, QStringLiteral("cannot be read: %1").arg(engineMessage(db_))), rc);
    }
    if (!whole)
        throw VaultError(describe(path_, QStringLiteral("is damaged, keyed otherwise or not "
                                                        "a vault at all.")),
                         SQLITE_CORRUPT);
    if (tables != 3)
        throw VaultError(
            describe(path_, QStringLiteral("is not a vault: its tables are missing.")));
    if (sqlite3_db_readonly(db_, "main") == 1)
        throw VaultError(describe(path_, QStringLiteral("can only be read, not written.")));
}

// The engine writes whole pages only, so a file cut anywhere but at a page boundary is damaged;
// a cut at a boundary already fails the first read. Left alone, a cut inside the last page
// would show only when that page is read.
bool Connection::wholePages() {
    sqlite3_stmt* stmt = nullptr;
    qint64 pageSize = 0;
    if (sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        pageSize = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return pageSize <= 0 || QFileInfo(path_).size() % pageSize == 0;
}

Statement Connection::prepare(const QString& sql) {
    if (!db_)
        throw VaultError(QStringLiteral("The vault is not open."));
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        throw failureOf(db_, rc);
    return Statement(db_, stmt);
}

void Connection::exec(const QString& sql) {
    Statement st = prepare(sql);
    while (st.step()) {
    }
}

void Connection::holdExclusive() {
    exec(QStringLiteral("BEGIN EXCLUSIVE"));
}

qint64 Connection::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Connection::changes() const {
    return sqlite3_changes(db_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement::~Statement() {
    if (stmt_)
        sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int index, qint64 value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::bindBlob(int index, const QByteArray& bytes) {
    // A zero-length blob must still be a blob, not NULL.
    sqlite3_bind_blob(stmt_, index, bytes.isEmpty() ? "" : bytes.constData(), int(bytes.size()),
                      SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindNull(int index) {
    sqlite3_bind_null(stmt_, index);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw failureOf(db_, rc);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

int Statement::columnIndex(const QString& name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (name.compare(QString::fromUtf8(sqlite3_column_name(stmt_, i)), Qt::CaseInsensitive) ==
            0)
            return i;
    return -1;
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

QString Statement::text(int column) const {
    if (sqlite3_column_type(stmt_, column) == SQLITE_BLOB) {
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, column));
        const int size = sqlite3_column_bytes(stmt_, column);
        QString out(size / 2, Qt::Uninitialized);
        for (int i = 0; i < size / 2; ++i)
            out[i] = QChar(char16_t((bytes[2 * i] << 8) | bytes[2 * i + 1]));
        return out;
    }
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return utf8 ? QString::fromUtf8(utf8, sqlite3_column_bytes(stmt_, column)) : QString();
}

QByteArray Statement::blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return QByteArray(bytes, sqlite3_column_bytes(stmt_, column));
}

Statement::StorageClass Statement::storageClass(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return StorageClass::Null;
    case SQLITE_TEXT:
        return StorageClass::Text;
    case SQLITE_BLOB:
        return StorageClass::Blob;
    default:
        return StorageClass::Number;
    }
}

QByteArrayView Statement::bytes(int column) const {
    // The pointer first, then the size: asking for the size first could convert the value.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return QByteArrayView(data, sqlite3_column_bytes(stmt_, column));
}

qint64 Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

namespace {
const QString kSavepoint = QStringLiteral("nested_write");
}

Transaction::Transaction(Connection& db)
    : db_(db), nested_(db.isOpen() && sqlite3_get_autocommit(db.handle()) == 0) {
    db_.exec(nested_ ? QStringLiteral("SAVEPOINT ") + kSavepoint
                     : QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (open_) {
        try {
            if (nested_) {
                // Undoes this step only; the enclosing transaction decides about the rest.
                db_.exec(QStringLiteral("ROLLBACK TO ") + kSavepoint);
                db_.exec(QStringLiteral("RELEASE ") + kSavepoint);
            } else {
                db_.exec(QStringLiteral("ROLLBACK"));
            }
        } catch (const VaultError&) {
        }
    }
}

// A failed COMMIT throws and leaves the transaction open; the destructor then rolls it back.
void Transaction::commit() {
    db_.exec(nested_ ? QStringLiteral("RELEASE ") + kSavepoint : QStringLiteral("COMMIT"));
    open_ = false;
}

} // namespace vault
