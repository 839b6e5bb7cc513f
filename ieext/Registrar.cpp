/*
 * Registers and unregisters the class for one user by writing native-messaging manifests and a
 * plain-text record file. registerServer checks the paths, reads any earlier record and inspects
 * every manifest place before it writes anything. It then creates the folders, writes each
 * manifest owner-only, adds a "sha256 path" entry for each file written, and writes the record
 * even after a failure. unregisterServer reads that record back and removes only the files whose
 * content still hashes to the recorded value, then the record, then the recorded folders from the
 * innermost out.
 */
#include "ieext/Registrar.h"

#include "ieext/Identifiers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvik {

namespace {

QString Sha256(const QByteArray& bytes) {
    // The hex digest is always 64 characters, which the record relies on: in an entry the path
    // starts at index 65, after the digest and one space.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The hash of the file's content, or an empty text when it cannot be read.
QString FileHash(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty hash, which never matches a digest or a recorded entry, so
    // registerServer treats such a manifest as not its own.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Sha256(f.readAll());
}

// Creates the missing folders of path, owner-only, and appends each one made to created.
bool MakeFolders(const QString& path, QStringList* created) {
    const QString clean = QDir::cleanPath(path);
    // An existing folder ends the recursion and is not recorded as created.
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).path();
    // The parent of the root is the root itself, which stops the recursion there. Parents are made
    // before children, so created lists them outermost first: with /a present, making /a/b/c
    // appends /a/b and then /a/b/c.
    if (parent == clean || !MakeFolders(parent, created))
        return false;
    if (!QDir().mkdir(clean, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    *created << clean;
    return true;
}

bool WriteOwnerOnly(const QString& path, const QByteArray& content, QString* error) {
    QFile f(path);
    // Open creates or truncates the file before the permissions are narrowed, and a short write or
    // a failed flush also counts as a failure.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        f.write(content) != content.size() || !f.flush()) {
        *error = QStringLiteral("Cannot write \"%1\": %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

bool HasLineBreak(const QString& text) {
    // A line break in a recorded path would split its record line, and readRecord would then
    // misread the entry.
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

RegistrationPlaces RegistrationPlaces::forCurrentUser() {
    RegistrationPlaces p;
    p.home = QDir::homePath();
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
    p.configHome = !xdg.isEmpty() && QDir::isAbsolutePath(xdg) ? xdg : p.home + "/.config";
    return p;
}

QString RegistrationPlaces::recordFile() const {
    return configHome + QStringLiteral("/orvik/registration.ini");
}

QList<RegistrationPlaces::Manifest> RegistrationPlaces::manifests() const {
    // Gives "/orvik.ieextension.json", the same file name in each browser's folder.
    const QString file = QStringLiteral("/%1.json").arg(kNativeHostName);
    return {
        {BrowserFamily::Chromium, configHome + "/chromium/NativeMessagingHosts" + file},
        {BrowserFamily::Chromium, configHome + "/google-chrome/NativeMessagingHosts" + file},
        {BrowserFamily::Firefox, home + "/.mozilla/native-messaging-hosts" + file},
    };
}

Registrar::Registrar(RegistrationPlaces places, QString libraryPath, QString hostProgram)
    : places_(std::move(places)), libraryPath_(std::move(libraryPath)),
      hostProgram_(std::move(hostProgram)) {}

bool Registrar::readRecord(const QString& path, Record* record) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString section;
    // A line starting with '[' sets the section. Only File= lines under [Written] and Folder=
    // lines under [Created] are kept, so comments and the other sections are skipped.
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1Char('[')))
            section = line;
        else if (section == QLatin1String("[Written]") && line.startsWith(QLatin1String("File=")))
            record->files << line.mid(5);
        else if (section == QLatin1String("[Created]") && line.startsWith(QLatin1String("Folder=")))
            record->folders << line.mid(7);
    }
    return true;
}

QByteArray Registrar::recordText(const Record& record) const {
    QStringList lines = {
        QStringLiteral("# The Orvik class as registered for this user. Unregistering removes this"),
        QStringLiteral("# file, each file under [Written] that still holds what was written, and"),
        QStringLiteral("# each folder under [Created] once it is empty."),
        QStringLiteral("[TypeLib]"),
        QStringLiteral("LIBID=") + LIBID_Orvik.toString(),
        QStringLiteral("Version=") + kTypeLibraryVersion,
        QStringLiteral("Description=") + kTypeLibraryDescription,
        QStringLiteral("Path=") + libraryPath_,
        QStringLiteral("[Interface]"),
        QStringLiteral("IID=") + IID_IEExtensionInterface.toString(),
        QStringLiteral("Name=") + kInterfaceName,
        QStringLiteral("TypeLib=") + LIBID_Orvik.toString(),
        QStringLiteral("[Class]"),
        QStringLiteral("CLSID=") + CLSID_IEExtension.toString(),
        QStringLiteral("Name=") + kClassName,
        QStringLiteral("ProgID=") + kProgId,
        QStringLiteral("InprocServer32=") + libraryPath_,
        QStringLiteral("ThreadingModel=") + kThreadingModel,
        QStringLiteral("[NativeMessagingHost]"),
        QStringLiteral("Name=") + kNativeHostName,
        QStringLiteral("Program=") + hostProgram_,
        QStringLiteral("[Written]"),
    };
    for (const QString& f : record.files)
        lines << QStringLiteral("File=") + f;
    lines << QStringLiteral("[Created]");
    for (const QString& d : record.folders)
        lines << QStringLiteral("Folder=") + d;
    // The final newline ends the last line; readRecord's split then yields one empty piece, which
    // it ignores.
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

bool Registrar::registerServer(QString* error) {
    const QFileInfo host(hostProgram_);
    if (!host.isAbsolute() || !host.isFile() || !host.isExecutable()) {
        *error = QStringLiteral("The host program \"%1\" is missing: it must lie beside the "
                                "library.")
                     .arg(hostProgram_);
        return false;
    }
    if (HasLineBreak(libraryPath_) || HasLineBreak(hostProgram_) ||
        HasLineBreak(places_.configHome) || HasLineBreak(places_.home)) {
        *error = QStringLiteral("A path holds a line break and cannot be recorded.");
        return false;
    }

    // The result is ignored: with no record, old stays empty and no existing file counts as
    // written before.
    Record old;
    readRecord(places_.recordFile(), &old);
    auto writtenBefore = [&](const QString& path, const QString& hash) {
        return old.files.contains(hash + QLatin1Char(' ') + path);
    };

    // Check every place before writing anything: a file the user put where a manifest goes is
    // left alone, and then nothing is registered.
    struct Planned {
        QString path;
        QByteArray content;
    };
    QList<Planned> plan;
    for (const auto& m : places_.manifests()) {
        const QByteArray content = NativeHostManifest(m.family, hostProgram_);
        if (QFileInfo::exists(m.path)) {
            const QString hash = FileHash(m.path);
            // An existing file may be overwritten only if it already holds the new content or
            // content an earlier registration recorded at that same path. Anything else stops the
            // call before any write.
            if (hash != Sha256(content) && !writtenBefore(m.path, hash)) {
                *error = QStringLiteral("\"%1\" was not written by this registration; move it "
                                        "away and register again.")
                             .arg(m.path);
                return false;
            }
        }
        plan << Planned{m.path, content};
    }

    Record record;
    // Folders from earlier registrations are carried over so that unregistering still removes
    // them.
    record.folders = old.folders;
    QStringList newPaths;
    for (const Planned& p : plan)
        newPaths << p.path;
    // Files of an earlier registration at places no longer used are still removed later.
    for (const QString& f : old.files)
        if (!newPaths.contains(f.mid(65)))
            record.files << f;

    QStringList created;
    // The record's folder is made first so that the record can still be written if a manifest
    // fails.
    if (!MakeFolders(QFileInfo(places_.recordFile()).path(), &created)) {
        *error = QStringLiteral("Cannot create the folder of \"%1\".").arg(places_.recordFile());
        return false;
    }
    QString failure;
    for (const Planned& p : plan) {
        if (!MakeFolders(QFileInfo(p.path).path(), &created)) {
            failure = QStringLiteral("Cannot create the folder of \"%1\".").arg(p.path);
            break;
        }
        if (!WriteOwnerOnly(p.path, p.content, &failure))
            break;
        // A file is recorded only after its write has succeeded.
        record.files << Sha256(p.content) + QLatin1Char(' ') + p.path;
    }
    for (const QString& d : created)
        if (!record.folders.contains(d))
            record.folders << d;
    // The record is written even after a failure, so that unregistering takes back whatever
    // was done.
    QString recordFailure;
    WriteOwnerOnly(places_.recordFile(), recordText(record), &recordFailure);
    // A manifest failure takes precedence in the message over a failure to write the record.
    if (failure.isEmpty())
        failure = recordFailure;
    *error = failure;
    return failure.isEmpty();
}

bool Registrar::unregisterServer(QString* notes) {
    Record record;
    if (!readRecord(places_.recordFile(), &record))
        return true; // nothing registered for this user
    QStringList kept;
    for (const QString& entry : record.files) {
        // An entry splits as 64 digest characters, one space and then the path.
        const QString hash = entry.left(64);
        const QString path = entry.mid(65);
        if (!QFileInfo::exists(path))
            continue;
        // A file that still holds the recorded content is removed; a changed one is listed in
        // kept, and a file already gone is skipped without a note.
        if (FileHash(path) == hash)
            QFile::remove(path);
        else
            kept << path;
    }
    // The record is removed even when some changed files are kept.
    QFile::remove(places_.recordFile());
    // Innermost first; a folder that holds anything else stays.
    for (auto it = record.folders.crbegin(); it != record.folders.crend(); ++it)
        QDir().rmdir(*it);
    if (!kept.isEmpty())
        *notes =
            QStringLiteral("Kept, changed since registration: ") + kept.join(QStringLiteral(", "));
    // Unregistering always reports success; kept files appear only in notes.
    return true;
}

} // namespace orvik
