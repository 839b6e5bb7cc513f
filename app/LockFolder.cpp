/*
 * Picks the folder for the single-instance locks by trying the runtime, temporary and cache
 * folders in turn and taking the first that IsPrivateFolder accepts. Each refused path is
 * collected, so the error names them all.
 */
#include "app/LockFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace tessel {

bool IsPrivateFolder(const QString& path) {
    struct stat st {};
    // lstat rather than stat, so a symbolic link is judged as the link itself: it fails S_ISDIR
    // instead of passing through to its target.
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // The mask 077 covers every group and other bit; a folder at 0755 leaves 055 and is refused.
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

namespace {

// Made 0700 when missing; an existing entry is left as it is and judged by IsPrivateFolder.
bool MakeOwnFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    return IsPrivateFolder(path);
}

} // namespace

LockFolderChoice ChooseLockFolder(const LockFolderCandidates& c) {
    if (IsPrivateFolder(c.runtimeFolder))
        return {c.runtimeFolder, {}};
    QStringList refused;
    if (!c.runtimeFolder.isEmpty())
        refused << c.runtimeFolder;
    const QString uid = QString::number(::geteuid());
    const QString inTemp = c.tempFolder + QStringLiteral("/tessel-") + uid;
    if (MakeOwnFolder(inTemp))
        return {inTemp, {}};
    refused << inTemp;
    if (!c.cacheFolder.isEmpty()) {
        // mkpath creates the cache folder with its parents, so that tessel-locks can be made below
        // it.
        QDir().mkpath(c.cacheFolder);
        const QString inCache = c.cacheFolder + QStringLiteral("/tessel-locks");
        if (MakeOwnFolder(inCache))
            return {inCache, {}};
        refused << inCache;
    }
    return {{},
            QStringLiteral("Tessel keeps its lock against a second copy in a folder that only you "
                           "own and use, and found none: %1. Remove or correct these folders, or "
                           "set XDG_RUNTIME_DIR to such a folder.")
                .arg(QLatin1Char('"') + refused.join(QStringLiteral("\", \"")) + QLatin1Char('"'))};
}

LockFolderCandidates EnvironmentLockFolders() {
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    // Falls back to ~/.cache only when a home exists that is not the root folder; otherwise the
    // cache candidate stays empty and ChooseLockFolder skips it.
    if (cache.isEmpty() && !QDir::homePath().isEmpty() && QDir::homePath() != QDir::rootPath())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return {qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath(), cache};
}

} // namespace tessel
