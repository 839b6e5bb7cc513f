/*
 * Runs the backup and restore commands. Each command asks for a file through the file dialog and
 * refuses what cannot go ahead before logging out. It then stores the chosen path in BackupPath()
 * and runs the zipform progress window in Backup or Restore mode. Finally it turns the resulting
 * status code into a message through ui. BackupPath() is read when the window is built, so it must
 * be set before runProgress is called.
 */
#include "app/tools/BackupRestore.h"

#include "app/tools/BackupFormat.h"
#include "app/tools/ShowFileDialog.h"
#include "app/tools/StartFolders.h"
#include "app/tools/zipform.h"
#include "lang/Messages.h"
#include "vault/PrivateOutput.h"

#include <QFile>
#include <QFileInfo>

namespace tessel {

namespace {

const QString kFilter = QStringLiteral("OVK Files (*.OVK *.ovk)");
const QString kDefaultName = QStringLiteral("backup.OVK");
const QString kDefaultExtension = QStringLiteral("*.OVK");

// SameFile holds only when both files exist, so the absolute paths are also compared; this still
// refuses a name that spells out the vault's own path when either file is missing.
bool sameFile(const QString& a, const QString& b) {
    return SameFile(a, b) || QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Runs the window modally and returns only once it closes. The report is copied out only when the
// caller passes one, which restore does and backup does not.
qint16 runProgress(zipform::Mode mode, const QString& vaultPath, QWidget* owner,
                   RestoreReport* report = nullptr) {
    zipform progress(mode, vaultPath, BackupPath(), owner);
    progress.exec();
    if (report)
        *report = progress.Report();
    return progress.ResultStatus();
}

// Links, an unreadable vault and a full disk each get their own text; any other code is shown as
// its number.
QString backupFailure(qint16 status, const QString& path) {
    switch (status) {
    case kBackupTargetIsLink:
        return LinkRefusedText(path);
    case kBackupVaultUnreadable:
        return lang::Message(lang::Msg::BackupVaultUnreadable).arg(path);
    case kBackupNoSpace:
        return lang::Message(lang::Msg::BackupDiskFull).arg(path);
    default:
        return lang::Message(lang::Msg::BackupNotWritten).arg(path, QString::number(status));
    }
}

// A same-file status is reported as "not a backup", so the user sees one reason for both cases.
QString restoreFailure(qint16 status, const QString& path, const RestoreReport& report) {
    switch (status) {
    case kBackupNotABackup:
    case kBackupSameFile:
        return lang::Message(lang::Msg::RestoreNotABackup).arg(path);
    case kBackupNotAVault:
        return lang::Message(lang::Msg::RestoreNotAVault).arg(path, report.problem);
    case kBackupNoSpace:
        // When the header's length exceeds the free space, both numbers are shown. For example,
        // needed 500 and free 200 gives RestoreNoSpace with 500 and 200, while needed 100 and free
        // 200 means the disk filled while writing, which gives RestoreDiskFull.
        if (report.needed > report.free)
            return lang::Message(lang::Msg::RestoreNoSpace)
                .arg(path, QString::number(report.needed), QString::number(report.free));
        return lang::Message(lang::Msg::RestoreDiskFull).arg(path);
    default:
        return lang::Message(lang::Msg::RestoreFailed).arg(path, QString::number(status));
    }
}

} // namespace

// A function-local static that stays empty until the first command sets it, then keeps its value
// for the rest of the run.
QString& BackupPath() {
    static QString path;
    return path;
}

bool BackupDataFile(widgets::UserDialogs& ui, const QString& vaultPath,
                    const std::function<void()>& logout, QWidget* owner) {
    const QString path =
        ShowFileDialog(ui, kSaveFileDialog, kDefaultName, kFilter, kDefaultExtension,
                       QStringLiteral("Select Backup File"), StartFolder(FilePurpose::Backup));
    if (path.isEmpty())
        return false;
    // Both refusals come before logout, so a refused target leaves the session open.
    if (sameFile(path, vaultPath)) {
        ui.message(lang::Message(lang::Msg::BackupOverVault));
        return false;
    }
    if (vault::IsSymbolicLink(path)) {
        ui.message(LinkRefusedText(path));
        return false;
    }
    // Logs out before compressing so that the vault is closed.
    if (logout)
        logout();
    BackupPath() = path;
    const qint16 status = runProgress(zipform::Backup, vaultPath, owner);
    if (status != kBackupOk) {
        ui.message(backupFailure(status, path));
        return false;
    }
    ui.message(lang::Message(lang::Msg::BackupWritten).arg(path, vaultPath));
    return true;
}

bool RestoreDataFile(widgets::UserDialogs& ui, const QString& vaultPath,
                     const std::function<void()>& logout, QWidget* owner) {
    const QString path =
        ShowFileDialog(ui, kOpenFileDialog, kDefaultName, kFilter, kDefaultExtension,
                       QStringLiteral("Select Restore File"), StartFolder(FilePurpose::Restore));
    if (path.isEmpty())
        return false;
    // Declining here leaves the session and the vault untouched.
    if (!ui.question(lang::Message(lang::Msg::RestoreReplacesVault).arg(vaultPath, path)))
        return false;
    if (logout)
        logout();
    BackupPath() = path;
    RestoreReport report;
    const qint16 status = runProgress(zipform::Restore, vaultPath, owner, &report);
    if (status != kBackupOk) {
        ui.message(restoreFailure(status, path, report));
        return false;
    }
    QString done = lang::Message(lang::Msg::RestoreDone).arg(vaultPath, path);
    // Adds where the replaced vault was kept, but only when the restore replaced one.
    if (!report.keptAs.isEmpty())
        done += u' ' + lang::Message(lang::Msg::RestoreKeptReplaced).arg(report.keptAs);
    ui.message(done);
    return true;
}

} // namespace tessel
