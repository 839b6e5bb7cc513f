#pragma once

#include "app/tools/BackupFormat.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace tessel {

// The progress window of a backup or a restore: does the work as soon as it is shown, shows
// the result status for a moment and closes itself. Not localised.
class zipform : public QDialog {
    Q_OBJECT
public:
    enum Mode { Backup, Restore };

    // Backup compresses vaultPath into backupPath; Restore puts backupPath back over vaultPath.
    zipform(Mode mode, const QString& vaultPath, const QString& backupPath,
            QWidget* parent = nullptr);

    qint16 ResultStatus() const { return status_; }
    // What the restore found.
    const RestoreReport& Report() const { return report_; }

    // The work itself; run once when the window is first shown.
    void Run();

protected:
    void showEvent(QShowEvent* e) override;

private:
    Mode mode_;
    QString vaultPath_;
    QString backupPath_;
    qint16 status_ = 0;
    RestoreReport report_;
    bool started_ = false;
    QProgressBar* pbStatus = nullptr;
    QLabel* lblRisultato = nullptr;
};

} // namespace tessel
