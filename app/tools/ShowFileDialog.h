#pragma once

#include "widgets/UserDialogs.h"

#include <QString>

namespace tessel {

enum FileDialogMode { kOpenFileDialog = 1, kSaveFileDialog = 2 };

// The open (mode 1) or save (any other mode) dialog through ui, starting in folder (the
// home folder when empty; the home folder when a save could not be written there), with
// defaultName proposed. The proposed name carries the extension: a name typed without one is
// taken as typed, since adding one afterwards would pass by the dialog's question before an
// existing file is overwritten. Empty when the user cancels.
QString ShowFileDialog(widgets::UserDialogs& ui, int mode, const QString& defaultName,
                       const QString& filter, const QString& defaultExtension, const QString& title,
                       const QString& folder = {});

// The answer when the name chosen for an output is a symbolic link: secrets are never written
// through one, so the user is asked for another name.
QString LinkRefusedText(const QString& path);

} // namespace tessel
