/*
 * Shows the add-link dialog inside a calling process that may not be a Qt program.
 * ShowAddLinkDialog first makes sure a QApplication exists, then refuses calls made off the thread
 * that owns it. It resolves the vault from the library's own folder, loads the dialog and runs it
 * modally. A load failure returns ORVIK_E_VAULT with the error text and shows nothing.
 */
#include "ieext/ShowAddLinkDialog.h"

#include "ieext/LibraryPath.h"
#include "ieext/frmMain.h"
#include "vault/VaultError.h"
#include "vault/VaultPath.h"
#include "widgets/QtUserDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>

namespace orvik {

namespace {

bool DisplayAvailable() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// A caller that is no Qt program gets an application object of its own, kept for the life of
// the process: Qt allows only one per process and none after it has gone.
HResult EnsureApplication(QString* error) {
    if (QCoreApplication::instance()) {
        // An existing QCoreApplication that is not a QApplication cannot host widgets, and a
        // second application object cannot be made.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            *error = QStringLiteral("The calling program cannot show windows.");
            return ORVIK_E_NOGUI;
        }
        return S_OK;
    }
    // This is checked before creating the application, because a GUI application needs a display
    // to start.
    if (!DisplayAvailable()) {
        *error = QStringLiteral("No display to show the dialog on.");
        return ORVIK_E_NOGUI;
    }
    // These are static because QApplication requires argc and argv to stay valid for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "Orvik";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return S_OK;
}

} // namespace

HResult ShowAddLinkDialog(const AddLinkFields& fields, QString* error) {
    if (const HResult hr = EnsureApplication(error); Failed(hr))
        return hr;
    // Widgets may be created and run only on the application object's thread.
    if (QThread::currentThread() != qApp->thread()) {
        *error = QStringLiteral("ShowInfo was called on another thread than the one that shows "
                                "windows.");
        return RPC_E_WRONG_THREAD;
    }

    const QString vaultPath = vault::ResolveVaultPath(QString(), LibraryFolder());
    widgets::QtUserDialogs ui(QStringLiteral("Orvik"));
    frmMain dialog(vaultPath, ui);
    ui.setParent(&dialog);
    try {
        dialog.load();
    } catch (const vault::VaultError& e) {
        *error = e.description();
        // The hint is added only when the vault path does not exist at all.
        if (!QFileInfo::exists(vaultPath))
            *error += QStringLiteral(" Start Tessel once to create your vault.");
        return ORVIK_E_VAULT;
    }
    dialog.showFilled(fields);
    dialog.exec();
    return S_OK;
}

} // namespace orvik
