#pragma once

#include <QByteArray>
#include <QString>

namespace vault {

// The committed state of a vault file, byte for byte, however other processes go on writing
// it. The vault is opened through the engine first, so that a change left half-done by a
// writer that died is rolled back before anything is read. A read transaction then keeps
// every writer from committing while the bytes are read through the engine's own handle on the
// file (a second handle of this process on the file would drop the engine's locks when it is
// closed). The bytes are taken into memory at once and the transaction ends, so that writers
// wait only for the reading, not for what is done with the bytes afterwards.
class VaultSnapshot {
public:
    // Throws VaultError naming the file.
    explicit VaultSnapshot(const QString& path);

    // The vault file's bytes as stored (still encrypted).
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

} // namespace vault
