#include "app/SingleInstance.h"

#include "app/LockFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace tessel {

namespace {

constexpr char kShowRequest[] = "show\n";
constexpr int kWakeTimeoutMs = 3000;
constexpr int kRetryMs = 50;

// The path with every link and "." or ".." resolved; for a file not there yet, its folder's
// canonical path (as far as that exists) and its name.
QString CanonicalPath(const QString& path) {
    const QFileInfo info(path);
    const QString whole = info.canonicalFilePath();
    if (!whole.isEmpty())
        return whole;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') +
                           info.fileName());
}

// The names under which the vault is locked: its canonical path always, its device and inode
// while the file exists.
QStringList VaultKeys(const QString& path) {
    QStringList keys{QStringLiteral("path:") + CanonicalPath(path)};
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        keys << QStringLiteral("file:%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
    return keys;
}

} // namespace

SingleInstance::SingleInstance(const QString& vaultPath, const QString& runtimeFolder,
                               QObject* parent)
    : QObject(parent), vaultPath_(vaultPath) {
    if (!runtimeFolder.isEmpty()) {
        folder_ = runtimeFolder;
        return;
    }
    const LockFolderChoice choice = ChooseLockFolder(EnvironmentLockFolders());
    folder_ = choice.folder;
    error_ = choice.error;
}

SingleInstance::~SingleInstance() {
    for (Held& held : held_)
        if (held.server)
            held.server->close();
}

QString SingleInstance::lockPathOf(const QString& key) const {
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return folder_ + QStringLiteral("/tessel-%1-%2.lock")
                         .arg(QString::number(::geteuid()), QString::fromLatin1(hash));
}

QString SingleInstance::socketPathOf(const QString& lockPath) {
    return lockPath.chopped(int(qstrlen(".lock"))) + QStringLiteral(".sock");
}

QStringList SingleInstance::lockPaths() const {
    QStringList paths;
    for (const QString& key : VaultKeys(vaultPath_))
        paths << lockPathOf(key);
    return paths;
}

SingleInstance::Claim SingleInstance::acquire() {
    if (folder_.isEmpty())
        return Claim::Refused; // error_ says why
    error_.clear();
    for (const QString& key : VaultKeys(vaultPath_)) {
        const bool mine =
            std::any_of(held_.begin(), held_.end(), [&key](const Held& h) { return h.key == key; });
        if (mine)
            continue;
        const Claim c = claim(key);
        if (c != Claim::First) {
            held_.clear(); // what this copy held goes: the other copy stays alone
            return c;
        }
    }
    return Claim::First;
}

SingleInstance::Claim SingleInstance::claim(const QString& key) {
    const QString lockPath = lockPathOf(key);
    auto lock = std::make_unique<QLockFile>(lockPath);
    // A running copy's lock never grows stale by age; only a lock whose process is gone is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held_.push_back({key, std::move(lock), nullptr});
        listen(held_.back());
        return Claim::First;
    }
    if (lock->error() == QLockFile::LockFailedError && wakeHolder(lockPath))
        return Claim::Running;
    qint64 pid = 0;
    QString host, app;
    if (lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&pid, &host, &app))
        error_ = QStringLiteral("The vault \"%1\" is locked by process %2 (%3), which does not "
                                "answer as a running Tessel would. Its lock file is \"%4\".")
                     .arg(vaultPath_, QString::number(pid), app, lockPath);
    else
        error_ = QStringLiteral("The lock file \"%1\" for the vault \"%2\" cannot be made or "
                                "read with your permissions.")
                     .arg(lockPath, vaultPath_);
    return Claim::Refused;
}

// A copy that has just taken its lock may not listen yet; it is given a moment before its lock
// counts as one that no copy answers for.
bool SingleInstance::wakeHolder(const QString& lockPath) {
    QLocalSocket socket;
    QDeadlineTimer deadline(kWakeTimeoutMs);
    for (;;) {
        socket.connectToServer(socketPathOf(lockPath));
        if (socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 0))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kRetryMs);
    }
    socket.write(kShowRequest);
    const bool sent = socket.waitForBytesWritten(kWakeTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::listen(Held& held) {
    const QString socketPath = socketPathOf(lockPathOf(held.key));
    // The socket of a crashed copy is still there; the lock says it is ours now.
    QLocalServer::removeServer(socketPath);
    held.server = std::make_unique<QLocalServer>();
    QLocalServer* server = held.server.get();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket* peer = server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains("show"))
                    emit showRequested();
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    server->listen(socketPath);
}

} // namespace tessel
