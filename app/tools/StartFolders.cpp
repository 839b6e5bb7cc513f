/*
 * Keeps the last file chosen for each dialog purpose for the rest of the run, and turns it into
 * the folder that the next dialog of that purpose opens in.
 */
#include "app/tools/StartFolders.h"

#include "app/tools/BackupRestore.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace tessel {

namespace {

// A function-local static, created on first use and shared by every call, so choices last between
// dialogs but not between runs.
QHash<FilePurpose, QString>& chosenFiles() {
    static QHash<FilePurpose, QString> files;
    return files;
}

} // namespace

QString StartFolder(FilePurpose purpose) {
    const QString chosen = purpose == FilePurpose::Backup || purpose == FilePurpose::Restore
                               ? BackupPath()
                               : chosenFiles().value(purpose);
    if (!chosen.isEmpty()) {
        // Example: a chosen "/home/u/docs/out.txt" gives "/home/u/docs", which is used only while
        // it is still a folder.
        const QFileInfo folder(QFileInfo(chosen).absolutePath());
        if (folder.isDir())
            return folder.absoluteFilePath();
    }
    return QDir::homePath();
}

void RememberChosenFile(FilePurpose purpose, const QString& path) {
    if (!path.isEmpty())
        chosenFiles().insert(purpose, path);
}

} // namespace tessel
