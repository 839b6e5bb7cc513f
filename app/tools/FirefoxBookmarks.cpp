/*
 * Loads Firefox bookmarks by copying places.sqlite and its write-ahead log into a private
 * temporary folder, opening the copy as an unkeyed database and rebuilding the folder tree from
 * moz_bookmarks. Reader loads every row once into a map from parent id to children; fill then
 * walks that map down from the root, with one visited set shared by the whole walk so each folder
 * is entered at most once. Any failure comes back as a FailedSource that holds the root and a
 * message.
 */
#include "app/tools/FirefoxBookmarks.h"

#include "app/tools/BoundedFile.h"
#include "lang/Messages.h"
#include "vault/Connection.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTemporaryDir>

namespace tessel {

namespace {

// The cap applies to each copied file; the message reports it in MiB by shifting right by 20.
constexpr qint64 kMaxPlacesSize = qint64(512) * 1024 * 1024;

// Firefox's own kinds of entry in moz_bookmarks.
constexpr int kBookmark = 1;
constexpr int kFolder = 2;

struct Entry {
    qint64 id;
    int type;
    QString title;
    QString url;
    QString guid;
};

// The top folders carry fixed identities; the browser gives them their names when it shows them.
QString topFolderName(const QString& guid, const QString& stored) {
    if (guid == QLatin1String("menu________"))
        return lang::Message(lang::Msg::BookmarksMenuFolder);
    if (guid == QLatin1String("toolbar_____"))
        return lang::Message(lang::Msg::BookmarksToolbarFolder);
    if (guid == QLatin1String("unfiled_____"))
        return lang::Message(lang::Msg::BookmarksOtherFolder);
    if (guid == QLatin1String("mobile______"))
        return lang::Message(lang::Msg::BookmarksMobileFolder);
    return stored;
}

class Reader {
public:
    explicit Reader(vault::Connection& db) {
        // The left join keeps entries that have no place, such as folders; ordering by parent and
        // then position gives each folder's children in the browser's order, with id breaking
        // ties.
        vault::Statement st = db.prepare(QStringLiteral(
            "select b.id, b.parent, b.type, b.title, p.url, b.guid from moz_bookmarks b "
            "left join moz_places p on p.id = b.fk order by b.parent, b.position, b.id"));
        while (st.step()) {
            const qint64 parent = st.integer(1);
            children_[parent] << Entry{st.integer(0), int(st.integer(2)), st.text(3), st.text(4),
                                       st.text(5)};
            // The root is recognised by its fixed guid; if no row carries it, rootId_ stays -1 and
            // found() answers false.
            if (st.text(5) == QLatin1String("root________"))
                rootId_ = st.integer(0);
        }
    }

    bool found() const { return rootId_ >= 0; }

    void fill(FavoriteNode& root) {
        for (const Entry& top : children_.value(rootId_)) {
            // Bookmarks lying directly under the root and the tag folder are skipped, and a top
            // folder already seen is not added twice.
            if (top.type != kFolder || top.guid == QLatin1String("tags________") ||
                !visited_.insert(top.id))
                continue;
            FavoriteNode folder = BookmarkFolder(root.key + QLatin1Char('/') + top.guid,
                                                 topFolderName(top.guid, top.title));
            fillFolder(top.id, folder, 1);
            // An empty top folder is left out, unless it hides bookmarks nested too deep to show.
            if (!folder.children.isEmpty() || folder.skipped > 0)
                root.children << folder;
        }
    }

private:
    struct Visited {
        QSet<qint64> ids;
        bool insert(qint64 id) {
            if (ids.contains(id))
                return false;
            ids.insert(id);
            return true;
        }
    };

    void fillFolder(qint64 id, FavoriteNode& folder, int depth) {
        for (const Entry& e : children_.value(id)) {
            if (e.type == kBookmark) {
                AddBookmark(folder, e.title, e.url);
            } else if (e.type == kFolder && visited_.insert(e.id)) {
                // Past kMaxFolderDepth the subtree is not shown; its bookmarks are only counted
                // into this folder's skipped.
                if (depth >= kMaxFolderDepth) {
                    folder.skipped += countBookmarks(e.id);
                    continue;
                }
                FavoriteNode child =
                    BookmarkFolder(folder.key + QLatin1Char('/') + e.title, e.title);
                fillFolder(e.id, child, depth + 1);
                folder.children << child;
            }
        }
    }

    // Bookmarks below a folder that is nested too deep, counted without recursion.
    int countBookmarks(qint64 id) {
        int count = 0;
        QList<qint64> pending{id};
        while (!pending.isEmpty()) {
            // takeLast makes pending a depth-first stack; folders go through the same visited set,
            // so a cycle or a folder already shown is not counted twice.
            for (const Entry& e : children_.value(pending.takeLast())) {
                if (e.type == kBookmark)
                    ++count;
                else if (e.type == kFolder && visited_.insert(e.id))
                    pending << e.id;
            }
        }
        return count;
    }

    QHash<qint64, QList<Entry>> children_;
    qint64 rootId_ = -1;
    Visited visited_;
};

// Copies one file of the profile into the private folder; a missing optional file is no error.
bool copyInto(const QString& from, const QString& to, bool optional, QString& error) {
    // Only an optional file may be absent; a missing places.sqlite goes on to ReadBoundedFile and
    // comes back as an error.
    if (optional && !QFile::exists(from))
        return true;
    const BoundedRead file = ReadBoundedFile(from, kMaxPlacesSize, true);
    switch (file.status) {
    case BoundedRead::Read:
        break;
    case BoundedRead::TooLarge:
        error = lang::Message(lang::Msg::BookmarksTooLarge).arg(from).arg(kMaxPlacesSize >> 20);
        return false;
    case BoundedRead::NotRegular:
        error = lang::Message(lang::Msg::BookmarksDamaged).arg(from);
        return false;
    case BoundedRead::Unreadable:
        error = lang::Message(lang::Msg::BookmarksUnreadable).arg(from, file.reason);
        return false;
    }
    QFile out(to);
    // Permissions are narrowed to owner read and write right after opening, before any contents
    // are written.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        out.write(file.contents) != file.contents.size() || !out.flush()) {
        error = lang::Message(lang::Msg::BookmarksUnreadable).arg(from, out.errorString());
        return false;
    }
    return true;
}

} // namespace

BookmarkSource LoadFirefoxBookmarks(const QString& placesPath, const QString& rootText) {
    FavoriteNode root = BookmarkFolder(placesPath, rootText);
    // The folder and both copies are removed when copy goes out of scope, on every return path.
    QTemporaryDir copy; // created owner-only
    if (!copy.isValid())
        return FailedSource(
            root,
            lang::Message(lang::Msg::BookmarksUnreadable).arg(placesPath, copy.errorString()));
    const QString copied = copy.filePath(QStringLiteral("places.sqlite"));
    QString error;
    // The log is copied beside the copy under the matching "-wal" name so SQLite applies it on
    // open; without it, changes not yet checkpointed into the main file would be missing.
    if (!copyInto(placesPath, copied, false, error) ||
        !copyInto(placesPath + QStringLiteral("-wal"), copied + QStringLiteral("-wal"), true,
                  error))
        return FailedSource(root, error);
    try {
        vault::Connection db = vault::Connection::openUnkeyed(copied);
        Reader reader(db);
        if (!reader.found())
            return FailedSource(root, lang::Message(lang::Msg::BookmarksDamaged).arg(placesPath));
        reader.fill(root);
    } catch (const vault::VaultError&) {
        // Not a database, damaged, or a database without Firefox's tables.
        return FailedSource(root, lang::Message(lang::Msg::BookmarksDamaged).arg(placesPath));
    }
    return BookmarkSource{root, QString()};
}

} // namespace tessel
