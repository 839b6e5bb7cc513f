#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace tessel {

// One running copy per user and per vault. The first copy holds a lock file in the user's
// runtime folder and listens on a local socket beside it; a second copy finds the lock taken,
// asks the first to show its window and ends. A lock left behind by a crashed copy is taken
// over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // runtimeFolder empty: $XDG_RUNTIME_DIR, else the temporary folder.
    explicit SingleInstance(const QString& vaultPath, const QString& runtimeFolder = {},
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first copy. Otherwise the running copy has been asked to show its
    // window.
    bool acquire();

    QString lockPath() const { return base_ + QStringLiteral(".lock"); }
    QString socketPath() const { return base_ + QStringLiteral(".sock"); }

signals:
    void showRequested();

private:
    void listen();

    QString base_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace tessel
