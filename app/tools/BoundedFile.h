#pragma once

#include <QByteArray>
#include <QString>

namespace tessel {

// Reading a file that someone else may have planted: only a regular file is read, never more
// than a limit, and opening never waits (a FIFO or a device under the name is refused at once,
// not opened for a reader that never comes).
struct BoundedRead {
    enum Status { Read, Unreadable, NotRegular, TooLarge };
    Status status = Unreadable;
    QByteArray contents; // only when Read
    QString reason;      // the system's reason when Unreadable
};

// followLinks false refuses a path whose last component is a symbolic link.
BoundedRead ReadBoundedFile(const QString& path, qint64 limit, bool followLinks);

} // namespace tessel
