/*
 * Turns the command line into one of four actions: register, unregister, self-check, or serving a
 * browser. An argument list that is not exactly one known flag is treated as a browser launch,
 * which reads a single framed request from standard input. It then checks for a display, builds
 * the application, and lets ComponentHost show the dialog. Every browser path ends by writing
 * exactly one framed JSON reply to standard output and returning 0 or 1.
 */
#include "browser/HostProgram.h"

#include "browser/ComponentHost.h"
#include "browser/NativeMessage.h"
#include "ieext/NativeHostManifest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstring>
#include <memory>

namespace orvik {

// canonicalFilePath resolves symlinks and returns empty when /proc is unavailable; the argv0
// fallback is then resolved against the working folder. For example, /opt/x/orvik-host gives
// /opt/x/libOrvik.so.
QString LibraryBesideProgram(const char* argv0) {
    // The program's own folder, as the kernel knows it, not the caller's working folder.
    QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (self.isEmpty())
        self = QFileInfo(QFile::decodeName(argv0)).absoluteFilePath();
    return QFileInfo(self).absolutePath() + QStringLiteral("/libOrvik.so");
}

namespace {

// Returns 1 if the library fails to load or the chosen entry point returns a failing HResult, and
// 0 otherwise.
int Registration(const QString& library, bool install) {
    QTextStream err(stderr);
    ComponentHost host(library);
    QString error;
    if (!host.load(&error)) {
        err << error << Qt::endl;
        return 1;
    }
    const HResult hr = install ? host.registerServer() : host.unregisterServer();
    if (Failed(hr)) {
        err << (install ? "Registration" : "Unregistration") << " failed (0x"
            << QString::number(quint32(hr), 16) << ")." << Qt::endl;
        return 1;
    }
    QTextStream out(stdout);
    if (install)
        out << "Registered Orvik.IEExtension and the native-messaging host \"" << kNativeHostName
            << "\" for Chromium, Chrome and Firefox." << Qt::endl;
    else
        out << "Unregistered Orvik.IEExtension." << Qt::endl;
    return 0;
}

void Answer(const QJsonObject& reply) {
    QFile out;
    // The unbuffered QFile over stdout writes the frame's raw bytes and flushes them at once; if
    // opening fails, the browser gets no answer.
    if (out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        out.write(EncodeFrame(reply));
        out.flush();
    }
}

bool DisplayAvailable() {
    // A variable only has to be set, even if empty; QT_QPA_PLATFORM alone is enough, which allows
    // offscreen runs.
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

int ServeBrowser(int argc, char** argv, const QString& library,
                 const std::function<void()>& onApplication) {
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Answer(ErrorReply(QStringLiteral("Standard input cannot be read.")));
        return 1;
    }
    const Frame frame = ReadFrame(in);
    // Frame errors are folded into a ParsedMessage so one error path answers both framing and
    // content failures.
    const ParsedMessage message =
        frame.ok ? ParseAddLinkRequest(frame.body) : ParsedMessage{false, {}, frame.error};
    if (!message.ok) {
        Answer(ErrorReply(message.error));
        return 1;
    }
    // The request is validated before the display check and before QApplication exists, so
    // malformed input is answered without starting any GUI.
    if (!DisplayAvailable()) {
        Answer(ErrorReply(QStringLiteral("No display to show the dialog on.")));
        return 1;
    }

    QApplication app(argc, argv);
    // Stops the application from quitting when the dialog, its last window, closes, so control
    // comes back here to write the reply.
    QApplication::setQuitOnLastWindowClosed(false);
    if (onApplication)
        onApplication();

    ComponentHost host(library);
    QString error;
    // load runs before showInfo, and whichever fails first supplies the error sent to the browser.
    if (!host.load(&error) || !host.showInfo(message.request, &error)) {
        Answer(ErrorReply(error));
        return 1;
    }
    Answer(SuccessReply());
    return 0;
}

int SelfCheck(const QString& library) {
    ComponentHost host(library);
    QString error;
    if (!host.load(&error) || !host.selfCheck(&error)) {
        QTextStream(stderr) << "orvik-host: " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "orvik-host: " << library << " answers as Orvik.IEExtension\n";
    return 0;
}

void Usage() {
    QTextStream(stdout)
        << "Usage: orvik-host --register | --unregister | --check\n"
           "  --register    make Orvik known to Chromium, Chrome and Firefox for this user\n"
           "  --unregister  take that back\n"
           "  --check       load the library beside this program and try its component\n"
           "Started by a browser, it answers the Orvik extension.\n";
}

} // namespace

int RunHost(int argc, char** argv, const QString& library,
            const std::function<void()>& onApplication) {
    // Flags match only when they are the sole argument, so "--register x" falls through to serving
    // a browser.
    if (argc == 2 && std::strcmp(argv[1], "--register") == 0)
        return Registration(library, true);
    if (argc == 2 && std::strcmp(argv[1], "--unregister") == 0)
        return Registration(library, false);
    if (argc == 2 && std::strcmp(argv[1], "--check") == 0)
        return SelfCheck(library);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        Usage();
        return 0;
    }
    // A browser passes its own arguments (the calling extension's origin, or the manifest's
    // path and the extension's identifier); none of them changes what is done.
    return ServeBrowser(argc, argv, library, onApplication);
}

} // namespace orvik
