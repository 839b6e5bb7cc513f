#pragma once

#include <QString>

namespace tessel {

// What a file dialog is for; each purpose remembers its own folder for the rest of the run.
enum class FilePurpose { Export, Backup, Restore, LocalFile };

// The folder a file dialog for `purpose` starts in: the folder of the file last chosen for it,
// while that folder exists, else the user's home folder. Backup and restore both follow the
// file chosen for the last backup or restore (BackupPath).
QString StartFolder(FilePurpose purpose);

// Records the file the user chose for `purpose`. Backup and restore record theirs in
// BackupPath themselves.
void RememberChosenFile(FilePurpose purpose, const QString& path);

} // namespace tessel
