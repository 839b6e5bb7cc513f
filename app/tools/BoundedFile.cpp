/*
 * Reads a whole file into memory under a size limit without trusting that the path names a plain
 * file. The file is opened without blocking and then checked through its own descriptor, so the
 * check and the read see the same file. Descriptor closes that descriptor on every return path.
 */
#include "app/tools/BoundedFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessel {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

BoundedRead failed(BoundedRead::Status status, int error = 0) {
    BoundedRead result;
    result.status = status;
    if (error)
        result.reason = QString::fromLocal8Bit(std::strerror(error));
    return result;
}

} // namespace

BoundedRead ReadBoundedFile(const QString& path, qint64 limit, bool followLinks) {
    const QByteArray local = QFile::encodeName(path);
    // O_NONBLOCK keeps open from waiting for a FIFO's writer; with O_NOFOLLOW, a link in the last
    // component fails with ELOOP, which is reported as NotRegular.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW);
    Descriptor fd(::open(local.constData(), flags));
    if (fd.get() < 0)
        return failed(errno == ELOOP ? BoundedRead::NotRegular : BoundedRead::Unreadable, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return failed(BoundedRead::Unreadable, errno);
    if (!S_ISREG(st.st_mode))
        return failed(BoundedRead::NotRegular);
    if (st.st_size > limit)
        return failed(BoundedRead::TooLarge);
    // The size may change while reading: read at most one byte past the limit to notice.
    BoundedRead result;
    // One byte beyond the stated size: a file of 10 bytes gets 11, and if 11 bytes arrive the file
    // has grown and the buffer is enlarged.
    result.contents.resize(qsizetype(st.st_size) + 1);
    qint64 got = 0;
    for (;;) {
        if (got == result.contents.size()) {
            if (got > limit)
                return failed(BoundedRead::TooLarge);
            // Grows to got*2+4096, but never past limit+1; with limit 100 and got 11 it becomes
            // 101, and filling that makes got 101, which exceeds the limit, so the result is
            // TooLarge.
            result.contents.resize(qsizetype(std::min<qint64>(limit + 1, got * 2 + 4096)));
        }
        const ssize_t n =
            ::read(fd.get(), result.contents.data() + got, size_t(result.contents.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(BoundedRead::Unreadable, errno);
        if (n == 0)
            break;
        got += n;
    }
    if (got > limit)
        return failed(BoundedRead::TooLarge);
    result.contents.truncate(qsizetype(got));
    result.status = BoundedRead::Read;
    return result;
}

} // namespace tessel
