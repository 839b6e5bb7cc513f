/*
 * Writes, reads and removes the freedesktop autostart desktop file that starts the program at
 * login. The entry path is fixed at construction from a configuration folder. turnOn writes the
 * whole file with an Exec line built by ExecValue, isOn reads that line back, and turnOff deletes
 * the file. AutostartArguments gives the arguments that make the login start open the vault in
 * use.
 */
#include "app/tools/XdgAutostart.h"

#include "vault/VaultPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace tessel {

QString TesselProgramPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tessel"));
}

QString XdgAutostart::DefaultConfigHome() {
    // Only an absolute XDG_CONFIG_HOME is taken; an empty or relative one falls back to ~/.config.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

XdgAutostart::XdgAutostart(const QString& configHome)
    : entryPath_((configHome.isEmpty() ? DefaultConfigHome() : configHome) +
                 QStringLiteral("/autostart/tessel.desktop")) {}

// Returns no arguments when there is no vault or the vault is the default one, so the entry stays
// plain in that case. Otherwise the absolute path follows --vault, so the login start does not
// depend on its working folder.
QStringList AutostartArguments(const QString& vaultPath) {
    if (vaultPath.isEmpty())
        return {};
    const QString inUse = QFileInfo(vaultPath).absoluteFilePath();
    if (inUse == vault::DefaultVaultPath(QCoreApplication::applicationDirPath()))
        return {};
    return {QStringLiteral("--vault"), inUse};
}

namespace {

// Inside the quotes ", `, $ and \ are escaped with a backslash; a literal % is doubled. The
// desktop file's own string escaping then doubles every backslash.
QString quotedArgument(const QString& text) {
    QString quoted;
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    // Example: the text 50%$ becomes 50%%\$ inside the quotes, giving "50%%\$", and after the
    // backslash doubling "50%%\\$".
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    return quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

} // namespace

QString XdgAutostart::ExecValue(const QString& program, const QStringList& arguments) {
    QStringList parts{quotedArgument(program)};
    for (const QString& argument : arguments)
        parts << quotedArgument(argument);
    return parts.join(QLatin1Char(' '));
}

bool XdgAutostart::isOn() const {
    QFile entry(entryPath_);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(QLatin1String("Exec=")))
            return !line.mid(5).trimmed().isEmpty();
    }
    return false;
}

bool XdgAutostart::turnOn(const QString& program, const QStringList& arguments) {
    if (!QDir().mkpath(QFileInfo(entryPath_).path()))
        return false;
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed
    // write leaves any earlier entry as it was.
    QSaveFile entry(entryPath_);
    if (!entry.open(QIODevice::WriteOnly))
        return false;
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Tessel\n"
                                        "Exec=%1\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(ExecValue(program, arguments));
    entry.write(text.toUtf8());
    return entry.commit();
}

bool XdgAutostart::turnOff() {
    // An absent entry already means off, so that case counts as success.
    return !QFile::exists(entryPath_) || QFile::remove(entryPath_);
}

} // namespace tessel
