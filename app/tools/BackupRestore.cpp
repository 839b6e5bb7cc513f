#include "BackupRestore.h"

#include "BackupFormat.h"
#include "Messages.h"
#include "ShowFileDialog.h"
#include "StartFolders.h"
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
    const QString path =
        ShowFileDialog(ui, kSaveFileDialog, kDefaultName, kFilter, kDefaultExtension,
                       QStringLiteral("Select Backup File"), StartFolder(FilePurpose::Backup));
    if (path.isEmpty())
        return false;
    if (sameFile(path, vaultPath)) {
        ui.message(lang::Message(lang::Msg::BackupOverVault));
        return false;
    }
    if (logout)
        logout();
    BackupPath() = path;
    const qint16 status = runProgress(zipform::Backup, vaultPath, owner);
    if (status != kBackupOk) {
        ui.message(lang::Message(lang::Msg::BackupNotWritten).arg(path).arg(status));
        return false;
    }
    ui.message(lang::Message(lang::Msg::BackupWritten).arg(path, vaultPath));
    return true;
}

bool RestoreDataFile(vault::UserDialogs& ui, const QString& vaultPath,
                     const std::function<void()>& logout, QWidget* owner) {
    const QString path =
        ShowFileDialog(ui, kOpenFileDialog, kDefaultName, kFilter, kDefaultExtension,
                       QStringLiteral("Select Restore File"), StartFolder(FilePurpose::Restore));
    if (path.isEmpty())
        return false;
    if (!ui.question(lang::Message(lang::Msg::RestoreReplacesVault).arg(vaultPath, path)))
        return false;
    if (logout)
        logout();
    BackupPath() = path;
    const qint16 status = runProgress(zipform::Restore, vaultPath, owner);
    if (status == kBackupNotABackup || status == kBackupSameFile) {
        ui.message(lang::Message(lang::Msg::RestoreNotABackup).arg(path));
        return false;
    }
    if (status != kBackupOk) {
        ui.message(lang::Message(lang::Msg::RestoreFailed).arg(path).arg(status));
        return false;
    }
    removeStaleJournals(vaultPath);
    ui.message(lang::Message(lang::Msg::RestoreDone).arg(vaultPath, path));
    return true;
}

} // namespace tessel
