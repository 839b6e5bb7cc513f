#include "BackupRestore.h"

#include "BackupFormat.h"
#include "ShowFileDialog.h"
#include "zipform.h"

#include <QFile>
#include <QFileInfo>

namespace tessel {

namespace {

const QString kFilter = QStringLiteral("OVK Files (*.OVK *.ovk)");
const QString kDefaultName = QStringLiteral("backup.OVK");
const QString kDefaultExtension = QStringLiteral("*.OVK");

bool sameFile(const QString& a, const QString& b) {
    return SameFile(a, b) || QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

qint16 runProgress(zipform::Mode mode, const QString& vaultPath, QWidget* owner) {
    zipform progress(mode, vaultPath, BackupPath(), owner);
    progress.exec();
    return progress.ResultStatus();
}

// A rollback journal left behind by a crash belongs to the replaced file; applied to the
// restored one it would damage it.
void removeStaleJournals(const QString& vaultPath) {
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(vaultPath + QLatin1String(suffix));
}

} // namespace

QString& BackupPath() {
    static QString path;
    return path;
}

bool BackupDataFile(vault::UserDialogs& ui, const QString& vaultPath,
                    const std::function<void()>& logout, QWidget* owner) {
    const QString path = ShowFileDialog(ui, kSaveFileDialog, kDefaultName, kFilter,
                                        kDefaultExtension, QStringLiteral("Select Backup File"));
    if (path.isEmpty())
        return false;
    if (sameFile(path, vaultPath)) {
        ui.message(QStringLiteral("The backup cannot be written over the vault file itself. "
                                  "Please choose another file."));
        return false;
    }
    if (logout)
        logout();
    BackupPath() = path;
    const qint16 status = runProgress(zipform::Backup, vaultPath, owner);
    if (status != kBackupOk) {
        ui.message(QStringLiteral("The backup \"%1\" could not be written (status %2).")
                       .arg(path)
                       .arg(status));
        return false;
    }
    return true;
}

bool RestoreDataFile(vault::UserDialogs& ui, const QString& vaultPath,
                     const std::function<void()>& logout, QWidget* owner) {
    const QString path = ShowFileDialog(ui, kOpenFileDialog, kDefaultName, kFilter,
                                        kDefaultExtension, QStringLiteral("Select Restore File"));
    if (path.isEmpty())
        return false;
    if (logout)
        logout();
    BackupPath() = path;
    const qint16 status = runProgress(zipform::Restore, vaultPath, owner);
    if (status == kBackupNotABackup || status == kBackupSameFile) {
        ui.message(QStringLiteral("\"%1\" is not a backup of the vault, or a damaged one. The "
                                  "vault was left as it was.")
                       .arg(path));
        return false;
    }
    if (status != kBackupOk) {
        ui.message(QStringLiteral("The vault could not be restored from \"%1\" (status %2). The "
                                  "vault was left as it was.")
                       .arg(path)
                       .arg(status));
        return false;
    }
    removeStaleJournals(vaultPath);
    return true;
}

} // namespace tessel
