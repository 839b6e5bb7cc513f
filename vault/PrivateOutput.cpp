#include "vault/PrivateOutput.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vault {

namespace {

// Every so many bytes written, the disk is asked to start taking them while more are produced,
// so that making the file durable at the end waits for the last stretch only, not the whole.
constexpr qint64 kWritebackEvery = 1024 * 1024;

bool syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool IsSymbolicLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

PrivateOutput::PrivateOutput(QString target) : target_(std::move(target)) {}

PrivateOutput::~PrivateOutput() {
    if (!committed_)
        cancel();
}

bool PrivateOutput::fail() {
    errno_ = errno;
    return false;
}

QString PrivateOutput::errorString() const {
    if (targetIsLink_)
        return QStringLiteral("it is a symbolic link");
    return errno_ ? QString::fromLocal8Bit(std::strerror(errno_)) : QString();
}

bool PrivateOutput::open() {
    if (IsSymbolicLink(target_)) {
        targetIsLink_ = true;
        errno_ = ELOOP;
        return false;
    }
    QByteArray pattern = QFile::encodeName(target_) + ".XXXXXX";
    // mkstemp creates the file new (never through a planted name) and owner-only.
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        return fail();
    temporary_ = QFile::decodeName(pattern);
    if (::fchmod(fd_, 0600) != 0) {
        const bool ok = fail();
        cancel();
        return ok;
    }
    return true;
}

bool PrivateOutput::write(const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return fail();
        }
        data += n;
        size -= n;
        unflushed_ += n;
    }
    if (unflushed_ >= kWritebackEvery) {
        unflushed_ = 0;
        // Only starts the writeback (the file's pages that are dirty, wherever they are); the
        // durability still comes from the fsync in finish().
        ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    return true;
}

bool PrivateOutput::writeAt(qint64 position, const QByteArray& bytes) {
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    if (end < 0 || ::lseek(fd_, off_t(position), SEEK_SET) < 0)
        return fail();
    if (!write(bytes))
        return false;
    return ::lseek(fd_, end, SEEK_SET) >= 0 || fail();
}

bool PrivateOutput::finish() {
    if (fd_ < 0)
        return !temporary_.isEmpty();
    const bool synced = ::fsync(fd_) == 0 || fail();
    const bool closed = ::close(fd_) == 0 || fail();
    fd_ = -1;
    return synced && closed;
}

bool PrivateOutput::commit() {
    if (temporary_.isEmpty() || !finish())
        return false;
    // rename() replaces the name itself: a link planted there since open() is replaced, never
    // followed.
    if (::rename(QFile::encodeName(temporary_).constData(),
                 QFile::encodeName(target_).constData()) != 0)
        return fail();
    committed_ = true;
    syncFolder(QFileInfo(target_).absolutePath());
    return true;
}

void PrivateOutput::cancel() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.isEmpty())
        ::unlink(QFile::encodeName(temporary_).constData());
    temporary_.clear();
}

} // namespace vault
