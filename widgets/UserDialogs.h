#pragma once

#include "vault/ErrorSink.h"

#include <QString>

namespace widgets {

struct FileDialogRequest {
    QString title;
    QString filter;      // Qt filter text, e.g. "All Files (*.*)"
    QString initialName; // proposed file name, may be a pattern such as "*.*"
    QString folder;      // starting folder
};

// Every message box and file dialog goes through this interface: the program shows real
// dialogs, tests answer in code. The store reports its failures to the same dialogs.
class UserDialogs : public vault::ErrorSink {
public:
    // A message with only an OK button.
    virtual void message(const QString& text) = 0;
    // A failure of the vault, as a message. The program words the failures it knows in the
    // user's language; without a language the vault's own description is shown.
    void failure(const vault::VaultError& error) override { message(error.description()); }
    // A question with OK and Cancel; true for OK.
    virtual bool question(const QString& text) = 0;
    // The chosen path, or an empty text when cancelled.
    virtual QString openFile(const FileDialogRequest& request) = 0;
    virtual QString saveFile(const FileDialogRequest& request) = 0;
};

} // namespace widgets
