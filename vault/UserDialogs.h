#pragma once

#include "VaultError.h"

#include <QString>

namespace vault {

struct FileDialogRequest {
    QString title;
    QString filter;      // Qt filter text, e.g. "All Files (*.*)"
    QString initialName; // proposed file name, may be a pattern such as "*.*"
    QString folder;      // starting folder
};

// Every message box and file dialog goes through this interface: the program shows real
// dialogs, tests answer in code.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A message with only an OK button.
    virtual void message(const QString& text) = 0;
    // A failure of the vault, as a message. The program words the failures it knows in the
    // user's language; without a language the vault's own description is shown.
    virtual void failure(const VaultError& error) { message(error.description()); }
    // A question with OK and Cancel; true for OK.
    virtual bool question(const QString& text) = 0;
    // The chosen path, or an empty text when cancelled.
    virtual QString openFile(const FileDialogRequest& request) = 0;
    virtual QString saveFile(const FileDialogRequest& request) = 0;
};

} // namespace vault
