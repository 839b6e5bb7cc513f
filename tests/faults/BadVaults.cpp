/*
 * Builds the damaged files, read-only conditions and before-and-after snapshots that the bad-vault
 * tests use. DamageCases returns named actions that turn a sound vault into a damaged file, each
 * paired with the words the open error must hold. The noise is seeded, so every run writes the
 * same bytes. StateOf snapshots a file for comparison, and ReadOnlyScope makes a path unwritable
 * until it is destroyed.
 */
#include "tests/faults/BadVaults.h"

#include "tests/faults/FaultFixtures.h"
#include "vault/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace faults {

namespace {

QByteArray noise(qsizetype n, quint32 seed) {
    QRandomGenerator gen(seed);
    QByteArray bytes(n, '\0');
    for (char& c : bytes)
        c = char(gen.bounded(256));
    return bytes;
}

void overwrite(const QString& path, qint64 offset, const QByteArray& bytes) {
    // When the file cannot be opened or the seek fails, nothing is written and no error is
    // reported.
    QFile f(path);
    if (f.open(QIODevice::ReadWrite) && f.seek(offset))
        f.write(bytes);
}

// A vault of the right schema, keyed with another key.
QByteArray keyedOtherwise() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.ovk"));
    {
        // The file's bytes are read only after this connection closes at the end of the block; the
        // folder is removed on return.
        vault::Connection other = vault::Connection::openRaw(path, QByteArray(64, 'a'), true);
        for (const char* table : {"tabmain", "tabmx", "tabsys"})
            other.exec(QStringLiteral("create table %1 (ID integer)").arg(QLatin1String(table)));
    }
    return FileBytes(path);
}

} // namespace

std::vector<Damage> DamageCases(const QByteArray& original) {
    const qint64 size = original.size();
    // Built once and captured by value, so every application of that case writes the same bytes.
    const QByteArray other = keyedOtherwise();
    const auto cut = [](qint64 to) { return [to](const QString& p) { QFile::resize(p, to); }; };
    return {
        {"cut to nothing", cut(0), QStringLiteral("is not a vault: its tables are missing.")},
        {"cut inside the first page", cut(100), kDamaged},
        {"cut after the first page", cut(1024), kDamaged},
        {"cut in half", cut(size / 2), kDamaged},
        {"last byte cut", cut(size - 1), kDamaged},
        {"noise over the whole file", [size](const QString& p) { WriteBytes(p, noise(size, 1)); },
         kDamaged},
        {"noise over the first page", [](const QString& p) { overwrite(p, 0, noise(1024, 2)); },
         kDamaged},
        {"noise over the first 16 bytes", [](const QString& p) { overwrite(p, 0, noise(16, 3)); },
         kDamaged},
        {"keyed otherwise", [other](const QString& p) { WriteBytes(p, other); }, kDamaged},
        {"a text file", [](const QString& p) { WriteBytes(p, "URL=https://example.org\r\n"); },
         kDamaged},
        {"a folder in its place",
         [](const QString& p) {
             QFile::remove(p);
             QDir().mkdir(p);
         },
         QStringLiteral("is not a file.")},
    };
}

void DamageInside(const QString& path) {
    const qint64 size = QFileInfo(path).size();
    // The offset is a multiple of 1024 near the middle of the file: for 300000 bytes, 300000 /
    // 2048 = 146, and 146 * 1024 = 149504.
    overwrite(path, (size / 2048) * 1024, noise(1024, 4));
}

FileState StateOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005.
    return {FileBytes(path), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            st.st_mode};
}

ReadOnlyScope::ReadOnlyScope(const QString& path) : path_(QFile::encodeName(path)) {
    struct stat st {};
    ::stat(path_.constData(), &st);
    // Only the permission bits are kept for restoring later; the file-type bits are dropped.
    mode_ = st.st_mode & 07777;
    if (::geteuid() != 0) {
        // Owner read only, with execute kept on a folder so it can still be entered.
        ok_ = ::chmod(path_.constData(), S_ISDIR(st.st_mode) ? 0500 : 0400) == 0;
        return;
    }
    const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags_ = flags;
        flags |= FS_IMMUTABLE_FL;
        // ok is set only when the flag took effect; the original flags are saved for the
        // destructor.
        immutable_ = ok_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0)
        ::close(fd);
}

ReadOnlyScope::~ReadOnlyScope() {
    // Undoes only what the constructor did: the saved flags, else the saved mode, else nothing.
    if (immutable_) {
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags_);
        ::close(fd);
    } else if (ok_) {
        ::chmod(path_.constData(), mode_);
    }
}

} // namespace faults
