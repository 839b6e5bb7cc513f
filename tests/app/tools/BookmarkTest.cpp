// Bookmarks of the browsers: fixtures copied from profiles that Firefox and Chromium made on a
// real desktop, and an HTML file that Firefox exported; the readers, the hostile and damaged
// inputs, and the import of a folder into the vault.
#include "app/tools/BookmarkProfiles.h"
#include "app/tools/BookmarksHtml.h"
#include "app/tools/ChromiumBookmarks.h"
#include "app/tools/FavoriteImport.h"
#include "app/tools/FirefoxBookmarks.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/Connection.h"
#include "vault/ScrambleField.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace tessel;

namespace {

// Folder of the fixture files, joined to the source tree path at compile time so the tests find
// them wherever the test binary runs.
const QString kFixtures = QStringLiteral(TESSEL_SOURCE_DIR "/tests/app/tools/bookmarks/");

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// equal to an empty one.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates any missing parent folders first, then replaces the file's contents. ASSERT_TRUE can
// only be used in a function returning void, which is why this helper returns nothing.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// "Folder/Sub/Title=address" for every bookmark, "Folder/Sub/" for every folder, in tree order.
QStringList flatten(const FavoriteNode& root) {
    QStringList out;
    std::function<void(const FavoriteNode&, const QString&)> walk = [&](const FavoriteNode& node,
                                                                        const QString& prefix) {
        for (const FavoriteNode& child : node.children) {
            if (child.isFolder()) {
                out << prefix + child.text + QLatin1Char('/');
                walk(child, prefix + child.text + QLatin1Char('/'));
            } else {
                // A bookmark's tag holds its address, as every expectation below shows.
                out << prefix + child.text + QLatin1Char('=') + child.tag;
            }
        }
    };
    walk(root, QString());
    return out;
}

// Folder name mixing markup characters, quotes, a slash and non-ASCII letters. Each reader must
// hand it back unchanged, whether it came from SQLite, JSON or escaped HTML.
const QString kDeep = QStringLiteral("Deep <folder> \"quoted\" / é ü 日本");

// The "Work" subtree shared by all three fixtures, under the given prefix: two bookmarks, then
// kDeep with a file: link inside it. The HTML export passes an empty prefix because its links sit
// at the top level.
QStringList workFolder(const QString& prefix) {
    return {prefix + "Work/", prefix + "Work/Wiki — Start=https://wiki.example.org/start",
            prefix + "Work/FTP archive=ftp://ftp.example.org/pub/", prefix + "Work/" + kDeep + "/",
            prefix + "Work/" + kDeep + "/Hosts file=file:///etc/hosts"};
}

} // namespace

// Each loader runs while the cases array is being built; the loop then applies the same four
// checks to all three results.
TEST(Bookmarks, EachBrowserFormatGivesItsFoldersTitlesAndAddresses) {
    const struct {
        const char* what;
        BookmarkSource source;
        QStringList expected;
    } cases[] = {
        {"Firefox places.sqlite",
         LoadFirefoxBookmarks(kFixtures + "places.sqlite", QStringLiteral("Firefox: fixture")),
         QStringList{"Bookmarks Menu/", "Bookmarks Menu/Debian & friends=https://www.debian.org/"} +
             workFolder("Bookmarks Menu/") +
             QStringList{"Bookmarks Toolbar/",
                         "Bookmarks Toolbar/Toolbar link=http://example.com/toolbar?a=1&b=2"}},
        {"Chromium Bookmarks",
         LoadChromiumBookmarks(kFixtures + "Bookmarks", QStringLiteral("Chromium: Your Chromium")),
         QStringList{"Bookmarks bar/", "Bookmarks bar/Debian & friends=https://www.debian.org/"} +
             workFolder("Bookmarks bar/") +
             QStringList{
                 "Other bookmarks/", "Other bookmarks/Elsewhere=http://example.com/other?a=1&b=2",
                 // No title: the address stands for it.
                 "Other bookmarks/https://untitled.example.net/=https://untitled.example.net/"}},
        {"exported HTML", LoadBookmarksHtml(kFixtures + "bookmarks.html", "bookmarks.html"),
         QStringList{"Debian & friends=https://www.debian.org/"} + workFolder("") +
             QStringList{"Bookmarks Toolbar/",
                         "Bookmarks Toolbar/Toolbar link=http://example.com/toolbar?a=1&b=2"}},
    };
    for (const auto& c : cases) {
        // An empty error string is how a loader reports success; on failure it is printed next to
        // the case name.
        EXPECT_TRUE(c.source.error.isEmpty()) << c.what << ": " << c.source.error.toStdString();
        EXPECT_TRUE(c.source.root.isFolder()) << c.what;
        EXPECT_EQ(flatten(c.source.root), c.expected) << c.what;
        // The bookmarklet in "Deep": left out and counted.
        EXPECT_EQ(SkippedBelow(c.source.root), 1) << c.what;
    }
}

// Only the http, https, ftp and file schemes pass, in any letter case. A bare host, an empty
// scheme, a near-miss like "httpx", and internal schemes such as place:, about: or javascript: are
// all refused.
TEST(Bookmarks, OnlyWebFtpAndFileAddressesAreImportable) {
    const struct {
        const char* address;
        bool importable;
    } cases[] = {
        {"http://a", true},
        {"HTTPS://A/b", true},
        {"ftp://f/", true},
        {"file:///etc/hosts", true},
        {"javascript:alert(1)", false},
        {"place:sort=8", false},
        {"about:blank", false},
        {"data:text/html,x", false},
        {"chrome://settings", false},
        {"", false},
        {"://x", false},
        {"www.example.org", false},
        {"httpx://a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsImportableAddress(QString::fromUtf8(c.address)), c.importable) << c.address;
}

TEST(Bookmarks, FirefoxIsReadThroughACopyWithItsLogWhileTheBrowserHoldsItLocked) {
    QTemporaryDir profile;
    const QString places = profile.filePath(QStringLiteral("places.sqlite"));
    ASSERT_TRUE(QFile::copy(kFixtures + "places.sqlite", places));
    // The browser's way: an exclusive lock and a write-ahead log that is not folded back.
    vault::Connection browser = vault::Connection::openUnkeyed(places);
    // Exclusive locking keeps other connections from simply opening the file beside the browser.
    // WAL mode with automatic checkpoints off leaves the two inserts below only in the -wal file.
    // The loader must therefore read a copy that includes the log to see them.
    browser.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    browser.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    browser.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    // The bookmark goes under parent id 3, which in this fixture is the toolbar folder, as the
    // expected path "Bookmarks Toolbar/Only in the log" shows.
    browser.exec(QStringLiteral(
        "insert into moz_places (url, title, guid, url_hash) values ('https://new.example/', "
        "'n', 'newplace0001', 0)"));
    browser.exec(QStringLiteral(
        "insert into moz_bookmarks (type, fk, parent, position, title, guid) values (1, "
        "(select id from moz_places where guid='newplace0001'), 3, 9, 'Only in the log', "
        "'newbookmark1')"));
    // Guards the premise: if the log were empty, finding the new bookmark would prove nothing
    // about the log being read.
    ASSERT_TRUE(QFileInfo(places + QStringLiteral("-wal")).size() > 0);
    // Snapshots of both files, compared after loading to prove nothing in the profile was written.
    const QByteArray before = fileBytes(places);
    const QByteArray logBefore = fileBytes(places + QStringLiteral("-wal"));

    const BookmarkSource source = LoadFirefoxBookmarks(places, QStringLiteral("Firefox: x"));
    EXPECT_TRUE(source.error.isEmpty()) << source.error.toStdString();
    EXPECT_TRUE(
        flatten(source.root)
            .contains(QStringLiteral("Bookmarks Toolbar/Only in the log=https://new.example/")));
    // The profile's files are only read.
    EXPECT_EQ(fileBytes(places), before);
    EXPECT_EQ(fileBytes(places + QStringLiteral("-wal")), logBefore);
    // Exactly two files, the database and its log, means the loader created nothing of its own in
    // the profile folder.
    EXPECT_EQ(QDir(profile.path()).entryList(QDir::Files).size(), 2);
}

TEST(Bookmarks, DamagedEmptyMissingOrPlantedFilesAreRefusedWithAMessageNamingThem) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Opening a FIFO for reading blocks until a writer appears, so a reader that simply opened
    // this path would hang instead of reporting an error.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("a folder"));
    QDir().mkpath(folder);
    const QString empty = dir.filePath(QStringLiteral("empty"));
    writeFile(empty, "");
    const QString garbage = dir.filePath(QStringLiteral("garbage"));
    // Three thousand control bytes, then text: neither a SQLite header, nor JSON, nor HTML.
    writeFile(garbage, QByteArray(3000, '\x17') + "\x01\x02 not a bookmarks file");
    QByteArray truncatedDb = fileBytes(kFixtures + "places.sqlite");
    // A third of a real places database: the header is valid but most pages are gone.
    truncatedDb.truncate(truncatedDb.size() / 3);
    const QString truncated = dir.filePath(QStringLiteral("truncated"));
    writeFile(truncated, truncatedDb);
    const QString cutJson = dir.filePath(QStringLiteral("cut.json"));
    // The first 900 bytes of the Chromium JSON, cut off mid-document.
    writeFile(cutJson, fileBytes(kFixtures + "Bookmarks").left(900));
    const QString otherDb = dir.filePath(QStringLiteral("other.sqlite"));
    // A genuine SQLite database without Firefox's tables; it is also fed to the Chromium reader.
    writeFile(otherDb, "");
    vault::Connection::openUnkeyed(otherDb).exec(QStringLiteral("create table t (x)"));
    const QString missing = dir.filePath(QStringLiteral("missing"));
    const QString noLinks = dir.filePath(QStringLiteral("nolinks.html"));
    // Well-formed bookmark HTML with an empty list: refused because it yields no bookmarks, not
    // because it is malformed.
    writeFile(noLinks, "<html><body><DL><p></DL></body></html>");

    using Loader = std::function<BookmarkSource(const QString&)>;
    const Loader firefox = [](const QString& p) { return LoadFirefoxBookmarks(p, "F"); };
    const Loader chromium = [](const QString& p) { return LoadChromiumBookmarks(p, "C"); };
    const Loader html = [](const QString& p) { return LoadBookmarksHtml(p, "H"); };
    const struct {
        const char* what;
        // Holds a reference to one of the three named loaders above, which outlive the array.
        const Loader& load;
        QString path;
    } cases[] = {
        {"firefox fifo", firefox, fifo},
        {"firefox folder", firefox, folder},
        {"firefox empty", firefox, empty},
        {"firefox garbage", firefox, garbage},
        {"firefox truncated", firefox, truncated},
        {"firefox other db", firefox, otherDb},
        {"firefox missing", firefox, missing},
        {"chromium fifo", chromium, fifo},
        {"chromium empty", chromium, empty},
        {"chromium garbage", chromium, garbage},
        {"chromium cut", chromium, cutJson},
        {"chromium missing", chromium, missing},
        {"chromium db", chromium, otherDb},
        {"html fifo", html, fifo},
        {"html empty", html, empty},
        {"html garbage", html, garbage},
        {"html missing", html, missing},
        {"html without links", html, noLinks},
    };
    for (const auto& c : cases) {
        const BookmarkSource source = c.load(c.path);
        // Every refusal must name the file it refused and return an empty tree, whatever the
        // cause: missing, special file, folder, empty, damaged or of the wrong kind.
        EXPECT_TRUE(source.error.contains(c.path)) << c.what << ": " << source.error.toStdString();
        EXPECT_TRUE(source.root.children.isEmpty()) << c.what;
    }
}

TEST(Bookmarks, HtmlInOddEncodingsAndLooseMarkupIsReadAsWritten) {
    // Loose markup on purpose: a commented-out link, lowercase tags, hex and decimal entities,
    // single-quoted and unquoted attributes, an unclosed link, an empty folder, and an extra </dl>
    // before a final link.
    const QString body =
        QStringLiteral("<!-- <A HREF=\"http://commented.out/\">no</A> -->\n"
                       "<dl><p><dt><h3>Caf\u00e9 &#x65E5;&#26412; &amp; Co</h3>\n"
                       "<dl><p><dt><a href='http://a.example/?x=1&amp;y=2' "
                       "add_date=\"1\">\u00c4rger &gt; Gl\u00fcck</a>\n"
                       "<dt><A HREF=place:sort=8&maxResults=10>Most visited</A>\n"
                       "<dt><A HREF=\"javascript:void(0)\">Script</A>\n"
                       "<dt><a href=\"https://b.example/\">Unclosed title\n"
                       "</dl>\n"
                       "<dt><h3>Empty folder</h3>\n"
                       "</dl></dl>\n"
                       "<dt><a href=\"ftp://after.example/\">After a stray end</a>\n");
    // Entities are decoded, the commented link is absent, and place: and javascript: are dropped.
    // The unclosed link still gives a bookmark. The link after the stray end lands at the top
    // level rather than being lost.
    const QStringList expected{"Café 日本 & Co/",
                               "Café 日本 & Co/Ärger > Glück=http://a.example/?x=1&y=2",
                               "Café 日本 & Co/Unclosed title=https://b.example/", "Empty folder/",
                               "After a stray end=ftp://after.example/"};
    // UTF-16 with a byte-order mark, so the reader must detect the encoding from the mark alone.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder latin1(QStringEncoder::Latin1);
    // The body writes its CJK letters as numeric entities, so the whole text fits Latin-1. The
    // meta declaration is the only hint that these bytes are Latin-1.
    const QByteArray declaredLatin1 =
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=ISO-8859-1\">\n" +
        QByteArray(latin1.encode(body));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", body.toUtf8()},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + body.toUtf8()},
        {"UTF-16 with a byte-order mark", QByteArray(utf16.encode(body))},
        {"declared Latin-1", declaredLatin1},
    };
    for (const auto& c : cases) {
        // Parses bytes that are already in memory. The same expected tree must come out for every
        // encoding.
        const BookmarkSource source = ParseBookmarksHtml(c.bytes, QStringLiteral("f.html"), "f");
        EXPECT_TRUE(source.error.isEmpty()) << c.what;
        EXPECT_EQ(flatten(source.root), expected) << c.what;
        EXPECT_EQ(SkippedBelow(source.root), 2) << c.what; // place: and javascript:
    }
    // Bytes that are no UTF-8 and no declaration: read as Latin-1 rather than lost.
    const BookmarkSource undeclared = ParseBookmarksHtml(
        "<DL><DT><A HREF=\"http://x/\">Caf\xE9</A></DL>", QStringLiteral("u.html"), "u");
    EXPECT_EQ(flatten(undeclared.root), QStringList{"Café=http://x/"});
}

// Thirty thousand links in one list check that a long flat file is read completely, including the
// last entry.
TEST(Bookmarks, HugeAndDeeplyNestedFilesAreReadWithoutExhaustingTheStack) {
    QByteArray many = "<DL><p>\n";
    for (int i = 0; i < 30000; ++i)
        many += "<DT><A HREF=\"https://e.example/" + QByteArray::number(i) + "\">Entry " +
                QByteArray::number(i) + "</A>\n";
    many += "</DL>\n";
    const BookmarkSource big = ParseBookmarksHtml(many, QStringLiteral("big.html"), "big");
    ASSERT_EQ(big.root.children.size(), 30000);
    EXPECT_EQ(big.root.children.last().text, QStringLiteral("Entry 29999"));

    QByteArray deep;
    // Twenty thousand folders, each opening a list that is never closed. Reading this one call
    // deeper per level would exhaust the stack.
    for (int i = 0; i < 20000; ++i)
        deep += "<DT><H3>L</H3><DL><p>";
    deep += "<DT><A HREF=\"http://bottom/\">Bottom</A>";
    const BookmarkSource nested = ParseBookmarksHtml(deep, QStringLiteral("deep.html"), "deep");
    EXPECT_TRUE(nested.error.isEmpty());
    EXPECT_EQ(SkippedBelow(nested.root), 1); // below the deepest folder kept
    int depth = 0;
    // Follows the first child down, counting folder levels. The tree stops at kMaxFolderDepth, and
    // the bookmark below that depth is counted as skipped, not kept.
    for (const FavoriteNode* n = &nested.root; !n->children.isEmpty(); n = &n->children.first())
        ++depth;
    EXPECT_EQ(depth, kMaxFolderDepth);
}

TEST(Bookmarks, ProfilesAreFoundWhereEachBrowserKeepsThem) {
    QTemporaryDir home;
    const QString h = home.path();
    // Saves and clears XDG_CONFIG_HOME so Chromium and Chrome are looked for under home/.config;
    // the value is restored below.
    const QString saved = qEnvironmentVariable("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    // Three Firefox profiles: one with an absolute path, one relative, and one whose folder holds
    // no places.sqlite (it is left out of the expectations). An install section follows.
    writeFile(h + "/.mozilla/firefox/profiles.ini",
              "[General]\nStartWithLastProfile=1\n\n[Profile1]\nName=work\nIsRelative=0\nPath=" +
                  QFile::encodeName(h) +
                  "/elsewhere/w\n\n[Profile0]\nName=default-esr\nIsRelative=1\nPath=abc.default-"
                  "esr\n\n[Profile2]\nName=never started\nIsRelative=1\nPath=none\n\n"
                  "[Install4F96D1932A9F858E]\nDefault=abc.default-esr\n");
    // The contents do not matter here; discovery only checks that the file exists.
    writeFile(h + "/.mozilla/firefox/abc.default-esr/places.sqlite", "x");
    writeFile(h + "/elsewhere/w/places.sqlite", "x");
    // Two Chromium profiles hold Bookmarks, while "System Profile" has none and is not listed.
    // Local State names Default "Your Chromium". Profile 1 has no name there, so its folder name
    // is used, as it is for Chrome, which has no Local State.
    writeFile(h + "/.config/chromium/Default/Bookmarks", "{}");
    writeFile(h + "/.config/chromium/Profile 1/Bookmarks", "{}");
    QDir().mkpath(h + "/.config/chromium/System Profile");
    writeFile(h + "/.config/chromium/Local State",
              R"({"profile":{"info_cache":{"Default":{"name":"Your Chromium"},"Profile 1":{}}}})");
    writeFile(h + "/.config/google-chrome/Default/Bookmarks", "{}");

    QStringList found;
    for (const BookmarkProfile& p : FindBookmarkProfiles(h))
        found << p.name + QLatin1Char('=') + QDir(h).relativeFilePath(p.path);
    EXPECT_EQ(found,
              (QStringList{"Firefox: default-esr=.mozilla/firefox/abc.default-esr/places.sqlite",
                           "Firefox: work=elsewhere/w/places.sqlite",
                           "Chromium: Your Chromium=.config/chromium/Default/Bookmarks",
                           "Chromium: Profile 1=.config/chromium/Profile 1/Bookmarks",
                           "Chrome: Default=.config/google-chrome/Default/Bookmarks"}));

    // With config pointed at a folder holding no browser configuration, the Chromium and Chrome
    // profiles disappear. The two Firefox profiles remain because they are found under ~/.mozilla.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(h + "/elsewhere"));
    EXPECT_EQ(FindBookmarkProfiles(h).size(), 2); // Firefox's only: no browser config there
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved.toUtf8());
    // A home folder that does not exist yields no profiles and no error.
    EXPECT_TRUE(FindBookmarkProfiles(h + "/nobody").isEmpty());
}

namespace {

// Lists items as "title=address@group" in insertion order. ScrambleField with kFieldKey turns the
// stored title and address back into the plain text the expectations use. LINK_ID names the group
// the item is filed under.
QStringList vaultItems(vault::Connection& db) {
    QStringList out;
    vault::Statement st =
        db.prepare(QStringLiteral("select FIELD_1,FIELD_2,LINK_ID from tabmx order by ID"));
    while (st.step())
        out << QStringLiteral("%1=%2@%3")
                   .arg(vault::ScrambleField(st.text(0), vault::kFieldKey, vault::kFieldKey),
                        vault::ScrambleField(st.text(1), vault::kFieldKey, vault::kFieldKey))
                   .arg(st.integer(2));
    return out;
}

// Lists groups as "id:name<parent id". For example, "2:…<1" is group 2 filed under group 1, and
// parent 0 marks a top-level group.
QStringList vaultGroups(vault::Connection& db) {
    QStringList out;
    vault::Statement st =
        db.prepare(QStringLiteral("select ID,PID,DESCRIPT from tabmain order by ID"));
    while (st.step())
        out << QStringLiteral("%1:%2<%3").arg(st.integer(0)).arg(st.text(2)).arg(st.integer(1));
    return out;
}

} // namespace

TEST(Bookmarks, AFolderOfEachSourceIsFiledWithEveryTitleAndAddress) {
    const BookmarkSource sources[] = {
        LoadFirefoxBookmarks(kFixtures + "places.sqlite", "F"),
        LoadChromiumBookmarks(kFixtures + "Bookmarks", "C"),
        LoadBookmarksHtml(kFixtures + "bookmarks.html", "H"),
    };
    for (const BookmarkSource& source : sources) {
        TempVault tv;
        vault::Connection db = tv.open();
        ScriptedDialogs ui;
        // Depth-first search returning the first folder named "Work" at any depth. The pointer it
        // gives points into source.root, which lives for the whole iteration.
        std::function<const FavoriteNode*(const FavoriteNode&)> findWork =
            [&](const FavoriteNode& n) -> const FavoriteNode* {
            for (const FavoriteNode& c : n.children) {
                if (c.text == QLatin1String("Work"))
                    return &c;
                if (const FavoriteNode* f = findWork(c))
                    return f;
            }
            return nullptr;
        };
        const FavoriteNode* work = findWork(source.root);
        ASSERT_NE(work, nullptr) << source.root.text.toStdString();
        // Files the folder as a new top-level group. Its subfolder becomes a child group, and each
        // bookmark is filed under the group of its folder.
        ASSERT_TRUE(AddFavoriteToRoot(*work, vault::Items::Open(db), ui));
        EXPECT_EQ(vaultGroups(db), (QStringList{"1:Work<0", "2:" + kDeep + "<1"}));
        EXPECT_EQ(vaultItems(db), (QStringList{"Wiki — Start=https://wiki.example.org/start@1",
                                               "FTP archive=ftp://ftp.example.org/pub/@1",
                                               "Hosts file=file:///etc/hosts@2"}));
        // Filing went through without any dialog, even though kDeep had a bookmarklet left out.
        EXPECT_TRUE(ui.messages.isEmpty());
    }
}
