#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tessel {

// One running copy per user and per vault file. The first copy holds lock files in the user's
// private lock folder (LockFolder.h) and listens on a local socket beside each; a second copy
// finds a lock taken, asks the first to show its window and ends. A lock left behind by a
// crashed copy is taken over.
//
// The vault is known by what reaches it, not by the path as typed: by its canonical path (links
// and "dir/../" resolved) and, once the file exists, by its device and inode, so that a hard
// link reaches the same lock too. A vault that does not exist yet has only its path; call
// acquire() again after creating it so that its identity is claimed as well.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        First,   // this copy holds every lock of the vault
        Running, // another copy holds one and was asked to come forward
        Refused, // no lock could be taken or the holder did not answer: see error()
    };

    // runtimeFolder empty: the folder chosen by ChooseLockFolder for this environment.
    explicit SingleInstance(const QString& vaultPath, const QString& runtimeFolder = {},
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // Claims the locks of the vault's names known now that this copy does not hold yet.
    Claim acquire();
    // Why the last claim was refused, naming the folder or lock file.
    const QString& error() const { return error_; }

    // The lock files of the vault's names known now: its path first, then its identity.
    QStringList lockPaths() const;
    static QString socketPathOf(const QString& lockPath);

signals:
    void showRequested();

private:
    struct Held {
        QString key;
        std::unique_ptr<QLockFile> lock;
        std::unique_ptr<QLocalServer> server;
    };

    Claim claim(const QString& key);
    bool wakeHolder(const QString& lockPath);
    void listen(Held& held);
    QString lockPathOf(const QString& key) const;

    QString vaultPath_;
    QString folder_;
    QString error_;
    std::vector<Held> held_;
};

} // namespace tessel
