#pragma once

#include "Connection.h"

#include <QString>

struct sqlite3_file;

namespace vault {

// The committed state of a vault file, byte for byte, however other processes go on writing
// it. The vault is opened through the engine first, so that a change left half-done by a
// writer that died is rolled back before anything is read. A read transaction then keeps
// every writer from committing (they wait for it, up to their busy timeout) until the snapshot
// is closed, and the bytes are read through the engine's own handle on the file: a second
// handle of this process on the file would drop the engine's locks when it is closed.
class VaultSnapshot {
public:
    // Throws VaultError naming the file.
    explicit VaultSnapshot(const QString& path);
    ~VaultSnapshot();
    VaultSnapshot(const VaultSnapshot&) = delete;
    VaultSnapshot& operator=(const VaultSnapshot&) = delete;

    qint64 size() const { return size_; }
    // Reads up to n bytes from offset (as stored, still encrypted); the count read, 0 at the
    // end, -1 on a read error.
    qint64 read(qint64 offset, char* data, qint64 n);

private:
    Connection db_;
    sqlite3_file* file_ = nullptr;
    qint64 size_ = 0;
};

} // namespace vault
