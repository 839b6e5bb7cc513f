#pragma once

#include <QString>

namespace vault {

// A file that holds secrets, written whole or not at all. The bytes go into a new owner-only
// file beside the target, which takes the target's name in one rename once it is complete. The
// rename replaces whatever bears that name, a symbolic link included, and never writes through
// a link; a name that already is a link when the output opens is refused, so that the user
// learns of the link instead of the file it points to being replaced or the link vanishing.
class PrivateOutput {
public:
    explicit PrivateOutput(QString target);
    ~PrivateOutput(); // an output never committed leaves nothing behind
    PrivateOutput(const PrivateOutput&) = delete;
    PrivateOutput& operator=(const PrivateOutput&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Writes bytes at the given position of what was written so far.
    bool writeAt(qint64 position, const QByteArray& bytes);
    // Makes what was written durable and closes it; the target is not touched yet, and the
    // finished file can be read at temporaryPath().
    bool finish();
    // Finishes if needed, then gives the file the target's name.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();

    const QString& target() const { return target_; }
    const QString& temporaryPath() const { return temporary_; }
    // True when open() refused because the target's name is a symbolic link.
    bool targetIsLink() const { return targetIsLink_; }
    // The system's reason for the last failure (errno), 0 when none.
    int errorNumber() const { return errno_; }
    // Why the last step failed, in the system's words.
    QString errorString() const;

private:
    bool fail();

    QString target_;
    QString temporary_;
    int fd_ = -1;
    qint64 unflushed_ = 0; // bytes written since the disk was last asked to take them
    int errno_ = 0;
    bool targetIsLink_ = false;
    bool committed_ = false;
};

// True when path names a symbolic link (whether or not it leads anywhere).
bool IsSymbolicLink(const QString& path);

} // namespace vault
