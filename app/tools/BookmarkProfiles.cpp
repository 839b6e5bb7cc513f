/*
 * Finds the bookmark profiles of Firefox, Chromium and Chrome under a home folder and loads one
 * through the reader that matches its kind. Firefox profiles come from the sections of
 * profiles.ini, and each is kept only when its places.sqlite exists. Chromium-family profiles are
 * the subfolders that hold a Bookmarks file, named from the browser's Local State where a name is
 * given there. The list always has Firefox entries first, then Chromium, then Chrome, each group
 * in sorted order. Files are only read.
 */
#include "app/tools/BookmarkProfiles.h"

#include "app/tools/BookmarksHtml.h"
#include "app/tools/BoundedFile.h"
#include "app/tools/ChromiumBookmarks.h"
#include "app/tools/FirefoxBookmarks.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace tessel {

namespace {

void findFirefox(const QString& home, QList<BookmarkProfile>& out) {
    const QString base = home + QStringLiteral("/.mozilla/firefox");
    const QString ini = base + QStringLiteral("/profiles.ini");
    if (!QFileInfo(ini).isFile())
        return;
    QSettings profiles(ini, QSettings::IniFormat);
    // Sorting makes the order independent of the file's layout, but it is lexical, so "Profile10"
    // comes before "Profile2".
    QStringList sections = profiles.childGroups();
    sections.sort();
    for (const QString& section : sections) {
        // Skips sections that are not profiles, such as "General".
        if (!section.startsWith(QLatin1String("Profile")))
            continue;
        profiles.beginGroup(section);
        const QString path = profiles.value(QStringLiteral("Path")).toString();
        // A missing IsRelative counts as relative to the Firefox folder.
        const bool relative = profiles.value(QStringLiteral("IsRelative"), 1).toInt() != 0;
        QString name = profiles.value(QStringLiteral("Name")).toString();
        profiles.endGroup();
        if (path.isEmpty())
            continue;
        // For example, Path "abc.default" marked relative gives base +
        // "/abc.default/places.sqlite".
        const QString places =
            (relative ? base + QLatin1Char('/') + path : path) + QStringLiteral("/places.sqlite");
        if (!QFileInfo::exists(places))
            continue;
        if (name.isEmpty())
            name = path;
        out << BookmarkProfile{BookmarkProfile::Firefox, places,
                               QStringLiteral("Firefox: ") + name};
    }
}

// The names the browser gives its profiles, from its "Local State" file.
QJsonObject profileNames(const QString& folder) {
    // A missing, unreadable or over-16-MiB file gives an empty object, so every profile falls back
    // to its folder name.
    const BoundedRead state =
        ReadBoundedFile(folder + QStringLiteral("/Local State"), 16 * 1024 * 1024, true);
    if (state.status != BoundedRead::Read)
        return {};
    // Malformed JSON or a missing key also yields an empty object rather than an error.
    return QJsonDocument::fromJson(state.contents)
        .object()
        .value(QLatin1String("profile"))
        .toObject()
        .value(QLatin1String("info_cache"))
        .toObject();
}

void findChromium(const QString& config, const QString& browserFolder, const QString& browser,
                  QList<BookmarkProfile>& out) {
    const QString folder = config + QLatin1Char('/') + browserFolder;
    if (!QFileInfo(folder).isDir())
        return;
    const QJsonObject names = profileNames(folder);
    // Lists every subfolder, sorted by name; folders without a Bookmarks file are skipped below.
    QStringList profiles = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& profile : profiles) {
        const QString bookmarks =
            folder + QLatin1Char('/') + profile + QStringLiteral("/Bookmarks");
        if (!QFileInfo::exists(bookmarks))
            continue;
        // The key is the folder name, such as "Default" or "Profile 1"; a blank or missing name
        // falls back to that folder name.
        QString name =
            names.value(profile).toObject().value(QLatin1String("name")).toString().trimmed();
        if (name.isEmpty())
            name = profile;
        out << BookmarkProfile{BookmarkProfile::Chromium, bookmarks,
                               browser + QStringLiteral(": ") + name};
    }
}

} // namespace

QList<BookmarkProfile> FindBookmarkProfiles(const QString& home) {
    QList<BookmarkProfile> out;
    findFirefox(home, out);
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = home + QStringLiteral("/.config");
    findChromium(config, QStringLiteral("chromium"), QStringLiteral("Chromium"), out);
    findChromium(config, QStringLiteral("google-chrome"), QStringLiteral("Chrome"), out);
    return out;
}

BookmarkSource LoadBookmarkProfile(const BookmarkProfile& profile) {
    switch (profile.kind) {
    case BookmarkProfile::Firefox:
        return LoadFirefoxBookmarks(profile.path, profile.name);
    case BookmarkProfile::Chromium:
        return LoadChromiumBookmarks(profile.path, profile.name);
    // HtmlFile, and any kind not listed above, falls through to the HTML reader.
    case BookmarkProfile::HtmlFile:
        break;
    }
    return LoadBookmarksHtml(profile.path, profile.name);
}

} // namespace tessel
