// Tessel: the program's entry point.
#include "QtUserDialogs.h"
#include "SingleInstance.h"
#include "VaultPath.h"
#include "VaultStartup.h"
#include "language.h"
#include "main.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstring>

namespace {

const char kProgramName[] = "Tessel";

// Answered before any window system is touched, so that it works without a display.
bool printVersionIfAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
            std::printf("%s %s\n", kProgramName, TESSEL_VERSION);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (printVersionIfAsked(argc, argv))
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QApplication::setApplicationVersion(QStringLiteral(TESSEL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A personal password vault."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption vaultOption(
        QStringLiteral("vault"),
        QStringLiteral("Use the vault FILE (created when it does not exist)."),
        QStringLiteral("FILE"));
    parser.addOption(vaultOption);
    parser.process(app);

    const QString vaultPath =
        vault::ResolveVaultPath(parser.value(vaultOption), QCoreApplication::applicationDirPath());
    // One copy per user and vault: a second one asks the first to come forward and ends.
    tessel::SingleInstance instance(vaultPath);
    if (!instance.acquire())
        return 0;

    widgets::QtUserDialogs dialogs(QStringLiteral("Orvik ") + QStringLiteral(TESSEL_VERSION));
    // The vault is checked before the login, so that a file that cannot be used is named at
    // once; such a file is left exactly as it is.
    const tessel::VaultStartup vault = tessel::PrepareVault(vaultPath);
    if (!vault.error.isEmpty()) {
        dialogs.message(vault.error);
        return 1;
    }

    // A new vault: its user chooses a language and learns the initial master password.
    if (vault.firstStart) {
        tessel::language chooser(vaultPath);
        chooser.exec();
    }

    tessel::main window(dialogs, vaultPath);
    dialogs.setParent(&window);
    QObject::connect(&instance, &tessel::SingleInstance::showRequested, &window,
                     &tessel::main::BringToFront);
    window.show();
    return app.exec();
}
