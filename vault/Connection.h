#pragma once

#include "vault/VaultError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace vault {

class Statement;

// One keyed connection to a vault file. Opening is cheap (the key is given raw, no key
// derivation per open) and verified at once: a wrong key, a damaged file or a file that is not
// a vault throws here, never at some later read.
class Connection {
public:
    Connection() = default;
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Opens an existing vault shared and read-write. Throws VaultError naming the file.
    static Connection open(const QString& path);
    // Opens with another raw key: for tests of a vault keyed otherwise.
    static Connection openWithKey(const QString& path, const QByteArray& rawKeyHex);
    // Opens a plain SQLite file of another program without any key, so the engine reads it as
    // ordinary SQLite. Meant for a private copy: the engine may finish the copy's journal in
    // place. Throws VaultError with the engine's reason when the file is no readable database.
    static Connection openUnkeyed(const QString& path);

    bool isOpen() const { return db_ != nullptr; }
    void close();
    const QString& path() const { return path_; }

    Statement prepare(const QString& sql);
    void exec(const QString& sql);
    // Takes the engine's exclusive lock and keeps it until the connection closes: meanwhile no
    // other process reads or writes the vault.
    void holdExclusive();
    qint64 lastInsertId() const;
    int changes() const;
    sqlite3* handle() const { return db_; }

    // The raw key of every vault, as hexadecimal text: SHA-256 of the database password.
    static const QByteArray& vaultKeyHex();

    // Used by VaultFile when it creates a fresh vault.
    static Connection openRaw(const QString& path, const QByteArray& rawKeyHex, bool create);

private:
    Connection(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}
    void verifyVault();
    bool wholePages();

    sqlite3* db_ = nullptr;
    QString path_;
};

// A prepared statement. Values are always bound, never pasted into the SQL text.
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    ~Statement();

    // Parameters are numbered from 1.
    Statement& bind(int index, const QString& text);
    Statement& bind(int index, qint64 value);
    Statement& bindBlob(int index, const QByteArray& bytes);
    Statement& bindNull(int index);

    // Advances to the next row; false when done. Throws on an engine error.
    bool step();
    void reset();

    int columnCount() const;
    int columnIndex(const QString& name) const; // -1 when absent
    bool isNull(int column) const;
    // A column as text; a BLOB column is read as big-endian UTF-16 code units.
    QString text(int column) const;
    QByteArray blob(int column) const;
    qint64 integer(int column) const;

    // The kinds of value a column holds, in the order in which the engine sorts them.
    enum class StorageClass { Null, Number, Text, Blob };
    StorageClass storageClass(int column) const;
    // A column's bytes as stored (a text's in UTF-8), valid until the next step or reset.
    // "order by" compares two values of the same class, a number aside, byte by byte.
    QByteArrayView bytes(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back unless committed. Inside another transaction it is a
// savepoint instead, so a routine that keeps its own writes together can also run as one step of
// a larger change that stands or falls as a whole.
class Transaction {
public:
    explicit Transaction(Connection& db);
    ~Transaction();
    void commit();

private:
    Connection& db_;
    bool nested_ = false;
    bool open_ = true;
};

// The message of the engine's last error on this handle.
QString engineMessage(sqlite3* db);

} // namespace vault
