// Tessel: the program's entry point.
#include "app/MainFrame.h"
#include "app/ScreenLockWatcher.h"
#include "app/SingleInstance.h"
#include "app/VaultStartup.h"
#include "app/language.h"
#include "app/main.h"
#include "vault/VaultPath.h"
#include "widgets/Pictures.h"
#include "widgets/QtUserDialogs.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

namespace {

const char kProgramName[] = "Tessel";
// Set by tests and scripts that start the program where no one answers its message boxes.
const char kUnattendedVariable[] = "TESSEL_UNATTENDED";

// The command line is read before any window system is touched, so that --help and
// --version work without a display. Returns the --vault value.
QString readCommandLine(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSEL_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A personal password vault."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption vaultOption(
        QStringLiteral("vault"),
        QStringLiteral("Use the vault FILE; a fresh vault is made when it does not exist. "
                       "Without it: $ORVIK_VAULT, else data/data.ovk beside the program when "
                       "that file exists, else $XDG_DATA_HOME/orvik/data.ovk."),
        QStringLiteral("FILE"));
    parser.addOption(vaultOption);
    parser.process(core); // prints help, version or an error and ends when asked to
    return parser.value(vaultOption);
}

} // namespace

int main(int argc, char** argv) {
    const QString explicitVault = readCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QApplication::setApplicationVersion(QStringLiteral(TESSEL_VERSION));
    // Every window without a picture of its own (message boxes, file dialogs) shows the
    // program's.
    QApplication::setWindowIcon(widgets::pictures::ProgramIcon());

    const QString vaultPath =
        vault::ResolveVaultPath(explicitVault, QCoreApplication::applicationDirPath());
    widgets::QtUserDialogs dialogs(QStringLiteral("Orvik ") + QStringLiteral(TESSEL_VERSION));
    // Also on standard error, for a start from a terminal or a script. Started unattended
    // (tests, scripts), the program ends without a box that no one would close.
    const auto fail = [&dialogs](const QString& error) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        if (!qEnvironmentVariableIsSet(kUnattendedVariable))
            dialogs.message(error);
        return 1;
    };

    // One copy per user and vault: a second one asks the first to come forward and ends. A lock
    // that no running copy answers for is named, never obeyed in silence. Answers -1 to go on,
    // else the program's exit code.
    tessel::SingleInstance instance(vaultPath);
    const auto claim = [&instance, &fail] {
        switch (instance.acquire()) {
        case tessel::SingleInstance::Claim::First:
            return -1;
        case tessel::SingleInstance::Claim::Running:
            return 0;
        case tessel::SingleInstance::Claim::Refused:
            break;
        }
        return fail(instance.error());
    };
    if (const int code = claim(); code >= 0)
        return code;

    // The vault is checked before the login, so that a file that cannot be used is named at
    // once; such a file is left exactly as it is.
    const tessel::VaultStartup checked = tessel::PrepareVault(vaultPath);
    if (!checked.error.isEmpty())
        return fail(checked.error);
    // A vault made just now is claimed by its identity as well, so that a copy started through
    // a hard link to it finds this one.
    if (const int code = claim(); code >= 0)
        return code;

    // A new vault: its user chooses a language and learns the initial master password.
    if (checked.firstStart) {
        tessel::language chooser(vaultPath);
        chooser.exec();
    }

    tessel::main window(dialogs, vaultPath);
    dialogs.setParent(&window);
    new tessel::MainFrame(window); // the frame lives as long as the window
    QObject::connect(&instance, &tessel::SingleInstance::showRequested, &window,
                     &tessel::main::BringToFront);
    // The vault logs off with the screen and before the machine sleeps, where the desktop
    // says so over the bus; without a bus the program runs as it would otherwise.
    tessel::ScreenLockWatcher screenLock;
    QObject::connect(&screenLock, &tessel::ScreenLockWatcher::lockRequested, &window,
                     &tessel::main::LogOffForScreen);
    screenLock.watch(QDBusConnection::systemBus(), QDBusConnection::sessionBus(),
                     qEnvironmentVariable("XDG_SESSION_ID"));
    window.show();
    return app.exec();
}
