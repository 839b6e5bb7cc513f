#pragma once

#include "widgets/UserDialogs.h"

#include <QString>

#include <functional>

class QWidget;

namespace tessel {

// The file chosen for the last backup or restore, for the rest of the run.
QString& BackupPath();

// The backup command: asks for the backup file, refuses the vault file itself, logs out (which
// closes the vault), then compresses the vault into the file in the progress window. A failure
// is told through ui. True when a backup was written.
bool BackupDataFile(widgets::UserDialogs& ui, const QString& vaultPath,
                    const std::function<void()>& logout, QWidget* owner);

// The restore command: asks for a backup, logs out, then puts it back over the vault. The vault
// is replaced only by a backup read and checked in full; otherwise it stays exactly as it was
// and ui says why. True when the vault was restored.
bool RestoreDataFile(widgets::UserDialogs& ui, const QString& vaultPath,
                     const std::function<void()>& logout, QWidget* owner);

} // namespace tessel
