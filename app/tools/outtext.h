#pragma once

#include "vault/Items.h"
#include "widgets/UserDialogs.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tessel {

// The text export: asks for the master password again, warns that the file will not be
// encrypted, and writes every item to the text file the user chooses. Opened modally by the
// main window; it stays open after an export.
class outtext : public QDialog {
    Q_OBJECT
public:
    outtext(vault::Items items, widgets::UserDialogs& ui, QWidget* parent = nullptr);

    // The export as the "Do..." button and Enter in the password box start it.
    void RunExport();

    // The warning shown in the language `languageBase`; empty for a language without one.
    static QString Warning(qint16 languageBase);

private:
    vault::Items items_;
    widgets::UserDialogs& ui_;
    QLabel* Label1 = nullptr;
    QLineEdit* TextPassword = nullptr;
    QLabel* Labelmess = nullptr;
};

} // namespace tessel
