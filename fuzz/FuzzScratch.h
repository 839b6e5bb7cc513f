#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A folder for the files one fuzz run reads and writes: in memory (/dev/shm) where there is such
// a folder, so that the many small writes and syncs cost little.
inline const QTemporaryDir& FuzzScratch() {
    static const QTemporaryDir dir((QDir(QStringLiteral("/dev/shm")).exists()
                                        ? QStringLiteral("/dev/shm")
                                        : QDir::tempPath()) +
                                   QStringLiteral("/tessel-fuzz-XXXXXX"));
    return dir;
}

inline QString ScratchFile(const QString& name) {
    return FuzzScratch().filePath(name);
}

inline void WriteScratch(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

inline QByteArray ReadScratch(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
