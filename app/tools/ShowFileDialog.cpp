/*
 * Opens the open or save dialog through a UserDialogs after choosing its start folder, and builds
 * the text that refuses a symbolic link as an output name.
 */
#include "app/tools/ShowFileDialog.h"

#include "lang/Messages.h"

#include <QDir>
#include <QFileInfo>

namespace tessel {

namespace {

// An open dialog keeps any given folder whether or not it is writable. Only the other modes fall
// back to the home folder.
QString startFolder(int mode, const QString& folder) {
    QString start = folder.isEmpty() ? QDir::homePath() : folder;
    // An installed program's folder is not the user's to write into.
    if (mode != kOpenFileDialog && !QFileInfo(start).isWritable())
        start = QDir::homePath();
    return start;
}

} // namespace

QString ShowFileDialog(widgets::UserDialogs& ui, int mode, const QString& defaultName,
                       const QString& filter, const QString& defaultExtension, const QString& title,
                       const QString& folder) {
    Q_UNUSED(defaultExtension)
    const widgets::FileDialogRequest request{title, filter, defaultName, startFolder(mode, folder)};
    if (mode == kOpenFileDialog)
        return ui.openFile(request);
    return ui.saveFile(request);
}

QString LinkRefusedText(const QString& path) {
    return lang::Message(lang::Msg::LinkRefused).arg(path);
}

} // namespace tessel
