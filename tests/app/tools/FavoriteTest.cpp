/*
 * Checks three layers of favourite handling: CFavoriteItem reading and rewriting single .url
 * files, LoadFavoriteTree and SkippedBelow walking a folder, and AddFavorite and AddFavoriteToRoot
 * filing a tree into the vault. The Favorites fixture gives a temporary folder with write and read
 * helpers; FavoriteImportTest adds a vault and flattens tabmain and tabmx into comparable strings.
 * The tests show that reading a favourite appends a "[VB FCC]" section with "Not available" marks
 * only once, in the file's own line ending. Tree loading stays inside the folder and lists each
 * folder once. An import writes either all of its groups and items or none.
 */
#include "app/tools/CFavoriteItem.h"
#include "app/tools/FavoriteImport.h"
#include "app/tools/FavoriteTree.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempVault.h"
#include "vault/ScrambleField.h"
#include "vault/databasefunc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace tessel;

namespace {

// The CRLF form of the section appended to a favourite that has none; tests compare file tails
// against it.
const QByteArray kSection =
    QByteArrayLiteral("\r\n[VB FCC]\r\nLastModified=Not available\r\nLastVisit=Not available\r\n");

class Favorites : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    // Truncate lets the loops below reuse one file name for every case without leftover bytes.
    void write(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        // "<missing>" keeps an absent file from comparing equal to empty content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

class FavoriteImportTest : public Favorites {
protected:
    TempVault tv;
    vault::Connection db = tv.open();
    ScriptedDialogs ui;

    // "name<parent" for every group, in identifier order.
    QStringList groups() {
        QStringList out;
        vault::Statement st =
            db.prepare(QStringLiteral("select ID,PID,DESCRIPT from tabmain order by ID"));
        while (st.step())
            out << QStringLiteral("%1:%2<%3").arg(st.integer(0)).arg(st.text(2)).arg(st.integer(1));
        return out;
    }
    // "description|address@group" for every item, in insertion order.
    QStringList items() {
        QStringList out;
        vault::Statement st = db.prepare(QStringLiteral(
            "select FIELD_1,FIELD_2,LINK_ID,FIELD_3,FIELD_4,FIELD_5 from tabmx order by ID"));
        auto f = [&](int i) {
            return vault::ScrambleField(st.text(i), vault::kFieldKey, vault::kFieldKey);
        };
        while (st.step()) {
            out << QStringLiteral("%1|%2@%3").arg(f(0), f(1)).arg(st.integer(2));
            // Imports fill only the description, address and group, so the other three fields must
            // be empty on every row.
            EXPECT_TRUE(f(3).isEmpty() && f(4).isEmpty() && f(5).isEmpty());
        }
        return out;
    }
};

} // namespace

// The first read appends kSection. A second item reading the same file finds the section and
// leaves the bytes unchanged.
TEST_F(Favorites, ReadingTakesTheUrlAndAppendsTheSectionOnce) {
    const QByteArray original =
        "[InternetShortcut]\r\nURL=https://example.org/a?b=c\r\nIconIndex=0\r\n";
    write(QStringLiteral("a.url"), original);
    CFavoriteItem item;
    item.setPath(path(QStringLiteral("a.url")));
    EXPECT_EQ(item.Path(), path(QStringLiteral("a.url")));
    EXPECT_EQ(item.URL(), QStringLiteral("https://example.org/a?b=c"));
    EXPECT_EQ(item.LastModified(), QStringLiteral("Not available"));
    EXPECT_EQ(item.LastVisit(), QStringLiteral("Not available"));
    EXPECT_EQ(read(QStringLiteral("a.url")), original + kSection);

    CFavoriteItem again;
    again.setPath(path(QStringLiteral("a.url")));
    EXPECT_EQ(again.URL(), QStringLiteral("https://example.org/a?b=c"));
    EXPECT_EQ(read(QStringLiteral("a.url")), original + kSection); // a second read changes nothing
}

// Keys match case-sensitively at the start of a line, so "url=" and "BASEURL=" give no address.
// Marks count only after "[VB FCC]". In the last case the section exists, so nothing is appended
// and the earlier LastVisit yields an empty visit.
TEST_F(Favorites, LinesAreRecognisedByTheirExactStart) {
    const struct {
        const char* what;
        QByteArray contents;
        QString url, modified, visit;
    } cases[] = {
        {"no URL line", "[InternetShortcut]\r\nIconFile=x\r\n", "", "Not available",
         "Not available"},
        {"lower-case key", "[InternetShortcut]\nurl=http://lower\n", "", "Not available",
         "Not available"},
        {"base url is no URL line", "[DEFAULT]\nBASEURL=http://base\n", "", "Not available",
         "Not available"},
        {"the last URL line wins", "URL=http://one\nURL=http://two\n", "http://two",
         "Not available", "Not available"},
        {"marks of an existing section",
         "URL=http://x\n[VB FCC]\nLastModified=yesterday\nLastVisit=today\n", "http://x",
         "yesterday", "today"},
        {"marks before the section are ignored", "LastVisit=early\n[VB FCC]\nLastModified=m\n", "",
         "m", ""},
    };
    for (const auto& c : cases) {
        write(QStringLiteral("f.url"), c.contents);
        CFavoriteItem item;
        item.setPath(path(QStringLiteral("f.url")));
        EXPECT_EQ(item.URL(), c.url) << c.what;
        EXPECT_EQ(item.LastModified(), c.modified) << c.what;
        EXPECT_EQ(item.LastVisit(), c.visit) << c.what;
    }
}

// The first LastVisit wins and the later differing line is rewritten to "one". The Keep=me line
// between them is untouched.
TEST_F(Favorites, DifferingVisitMarksAreRewrittenWithTheFirst) {
    write(QStringLiteral("v.url"),
          "URL=http://v\r\n[VB FCC]\r\nLastVisit=one\r\nKeep=me\r\nLastVisit=two\r\n");
    CFavoriteItem item;
    item.setPath(path(QStringLiteral("v.url")));
    EXPECT_EQ(item.LastVisit(), QStringLiteral("one"));
    EXPECT_EQ(
        read(QStringLiteral("v.url")),
        QByteArray("URL=http://v\r\n[VB FCC]\r\nLastVisit=one\r\nKeep=me\r\nLastVisit=one\r\n"));
}

// setURL rewrites every URL= line and keeps each line's own ending: the first here ends in LF, the
// second in CRLF. setLastModified leaves LastVisit alone.
TEST_F(Favorites, SettingAKeyRewritesOnlyItsLines) {
    write(QStringLiteral("k.url"), "[InternetShortcut]\r\nURL=http://old\nIconIndex=1\r\nURL=http:/"
                                   "/old2\r\n[VB FCC]\r\nLastModified=a\r\nLastVisit=b\r\n");
    CFavoriteItem item;
    item.setPath(path(QStringLiteral("k.url")));
    ASSERT_TRUE(item.setURL(QStringLiteral("http://new")));
    ASSERT_TRUE(item.setLastModified(QStringLiteral("now")));
    EXPECT_EQ(item.URL(), QStringLiteral("http://new"));
    EXPECT_EQ(read(QStringLiteral("k.url")),
              QByteArray("[InternetShortcut]\r\nURL=http://new\nIconIndex=1\r\nURL=http://new\r\n"
                         "[VB FCC]\r\nLastModified=now\r\nLastVisit=b\r\n"));
}

TEST_F(Favorites, AFailedRewriteKeepsTheOriginalFile) {
    // A name at the file system's length limit leaves no room for the temporary file beside it.
    const QString name = QString(251, QLatin1Char('n')) + QStringLiteral(".url");
    const QByteArray original = "URL=http://keep\r\n";
    write(name, original);
    CFavoriteItem item;
    item.setPath(path(name));
    EXPECT_EQ(item.URL(), QStringLiteral("http://keep"));
    // Because the append failed, the visit mark stays empty instead of "Not available".
    EXPECT_EQ(item.LastVisit(), QString()); // the section could not be added
    EXPECT_EQ(read(name), original);
    EXPECT_FALSE(item.setURL(QStringLiteral("http://other")));
    EXPECT_EQ(item.URL(), QStringLiteral("http://keep"));
    EXPECT_EQ(read(name), original);
    // A single file remains, so the failed rewrite left no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// A missing file yields an empty address, and reading does not create it.
TEST_F(Favorites, AnUnreadableOrMissingFileGivesAnEmptyAddressAndIsNotCreated) {
    CFavoriteItem item;
    item.setPath(path(QStringLiteral("gone.url")));
    EXPECT_EQ(item.URL(), QString());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("gone.url"))));
}

// Only names ending in lower-case ".url" count: SHOUT.URL and notes.txt are not listed, and
// SHOUT.URL is not marked. Folders, including the empty one, carry tag "M", and links carry their
// address as the tag. The Loop link back to the root is dropped, and a missing folder gives no
// children.
TEST_F(Favorites, TheTreeListsFoldersAndLowerCaseUrlFilesOnly) {
    write(QStringLiteral("fav/News.url"), "URL=http://news\r\n");
    write(QStringLiteral("fav/SHOUT.URL"), "URL=http://shout\r\n");
    write(QStringLiteral("fav/notes.txt"), "x");
    write(QStringLiteral("fav/Work/Wiki.url"), "URL=http://wiki\r\n");
    write(QStringLiteral("fav/Work/Deep/Bug.url"), "URL=http://bug\r\n");
    QDir().mkpath(path(QStringLiteral("fav/Empty")));
    QFile::link(path(QStringLiteral("fav")), path(QStringLiteral("fav/Work/Loop"))); // a cycle

    const FavoriteNode root = LoadFavoriteTree(path(QStringLiteral("fav")));
    EXPECT_EQ(root.text, QStringLiteral("IE Favorites"));
    EXPECT_EQ(root.key, path(QStringLiteral("fav")));
    EXPECT_TRUE(root.tag.isEmpty());
    QStringList top;
    for (const FavoriteNode& n : root.children)
        top << n.text + QLatin1Char('=') + n.tag;
    top.sort(); // the file system's own order is not alphabetical
    EXPECT_EQ(top, (QStringList{"Empty=M", "News.url=http://news", "Work=M"}));
    const auto work =
        std::find_if(root.children.begin(), root.children.end(),
                     [](const FavoriteNode& n) { return n.text == QStringLiteral("Work"); });
    ASSERT_NE(work, root.children.end());
    EXPECT_EQ(work->key, path(QStringLiteral("fav/Work")));
    QStringList workChildren;
    for (const FavoriteNode& n : work->children)
        workChildren << n.text;
    workChildren.sort();
    // "Loop" leads back to the favourites folder, which is listed already.
    EXPECT_EQ(workChildren, (QStringList{"Deep", "Wiki.url"}));
    // The tree's listing marks each favourite once; a second listing changes no file.
    EXPECT_TRUE(read(QStringLiteral("fav/News.url")).endsWith(kSection));
    EXPECT_EQ(read(QStringLiteral("fav/SHOUT.URL")), QByteArray("URL=http://shout\r\n"));
    const QByteArray wiki = read(QStringLiteral("fav/Work/Wiki.url"));
    LoadFavoriteTree(path(QStringLiteral("fav")));
    EXPECT_EQ(read(QStringLiteral("fav/Work/Wiki.url")), wiki);

    const FavoriteNode none = LoadFavoriteTree(path(QStringLiteral("nowhere")));
    EXPECT_TRUE(none.children.isEmpty());
}

TEST_F(Favorites, LoneCarriageReturnsEndLinesAndAppendedLinesEndAsTheFileDoes) {
    const struct {
        const char* what;
        QByteArray contents;
        QByteArray end;
    } cases[] = {
        {"lone CR", "[InternetShortcut]\rURL=http://cr\rIconIndex=0\r", "\r"},
        {"LF", "[InternetShortcut]\nURL=http://cr\nIconIndex=0\n", "\n"},
        {"CR LF", "[InternetShortcut]\r\nURL=http://cr\r\nIconIndex=0\r\n", "\r\n"},
        {"no line end at all", "URL=http://cr", "\r\n"},
    };
    for (const auto& c : cases) {
        write(QStringLiteral("cr.url"), c.contents);
        CFavoriteItem item;
        item.setPath(path(QStringLiteral("cr.url")));
        EXPECT_EQ(item.URL(), QStringLiteral("http://cr")) << c.what;
        const QByteArray e = c.end;
        EXPECT_EQ(read(QStringLiteral("cr.url")), c.contents + e + "[VB FCC]" + e +
                                                      "LastModified=Not available" + e +
                                                      "LastVisit=Not available" + e)
            << c.what;
    }
    // A marked file with lone CRs: its visit marks are found and rewritten in place.
    write(QStringLiteral("cr.url"), "URL=http://a\r[VB FCC]\rLastVisit=one\rLastVisit=two\rX=1");
    CFavoriteItem marked;
    marked.setPath(path(QStringLiteral("cr.url")));
    EXPECT_EQ(marked.LastVisit(), QStringLiteral("one"));
    EXPECT_EQ(read(QStringLiteral("cr.url")),
              QByteArray("URL=http://a\r[VB FCC]\rLastVisit=one\rLastVisit=one\rX=1"));
}

// The folder mixes plain favourites with links out of it, a link to /dev/zero, a named pipe, an
// oversized file and a non-.url binary named "curl". Two links per level chain B0 to B24, so a
// walk following every path would see 2^24 of them.
TEST_F(Favorites, AHostileFolderIsListedWithoutLeavingItOrReadingWhatIsNoSmallFile) {
    QTemporaryDir outside;
    const auto outsidePath = [&](const char* name) {
        return outside.filePath(QLatin1String(name));
    };
    {
        QFile f(outsidePath("secret.url"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("URL=http://outside\r\n");
    }
    QDir().mkpath(outsidePath("elsewhere"));
    write(QStringLiteral("fav/ok.url"), "URL=http://ok\r\n");
    write(QStringLiteral("fav/curl"), "\x7f"
                                      "ELF binary");
    // 16 bytes of URL line plus 65536 bytes goes one past 64 KiB, so it is skipped.
    write(QStringLiteral("fav/big.url"), "URL=http://big\r\n" + QByteArray(64 * 1024, 'x'));
    // 17 bytes plus 65519 bytes is exactly 65536, so the 64 KiB limit is inclusive and the file is
    // listed.
    write(QStringLiteral("fav/edge.url"), "URL=http://edge\r\n" + QByteArray(64 * 1024 - 17, 'x'));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("fav/pipe.url"))).constData(), 0600),
              0);
    QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("fav/zero.url")));
    QFile::link(outsidePath("secret.url"), path(QStringLiteral("fav/out.url")));
    QFile::link(outsidePath("elsewhere"), path(QStringLiteral("fav/Out")));
    QFile::link(path(QStringLiteral("fav/ok.url")), path(QStringLiteral("fav/alias.url")));
    // Folders that link to each other in many ways: each is listed once, in linear time.
    QString level = path(QStringLiteral("fav/B0"));
    QDir().mkpath(level);
    for (int i = 1; i <= 24; ++i) {
        const QString next = path(QStringLiteral("fav/B%1").arg(i));
        QDir().mkpath(next);
        QFile::link(next, level + QStringLiteral("/left"));
        QFile::link(next, level + QStringLiteral("/right"));
        level = next;
    }
    write(QStringLiteral("fav/B24/leaf.url"), "URL=http://leaf\r\n");

    // Captured before loading to prove the binary is left as it was.
    const QByteArray curl = read(QStringLiteral("fav/curl"));
    const FavoriteNode root = LoadFavoriteTree(path(QStringLiteral("fav")));

    QStringList listed;
    std::function<void(const FavoriteNode&)> collect = [&](const FavoriteNode& n) {
        for (const FavoriteNode& c : n.children) {
            if (!c.isFolder())
                listed << c.text + QLatin1Char('=') + c.tag;
            collect(c);
        }
    };
    collect(root);
    listed.sort();
    // alias.url links inside the folder, so it is listed with the address of its target.
    EXPECT_EQ(listed, (QStringList{"alias.url=http://ok", "edge.url=http://edge",
                                   "leaf.url=http://leaf", "ok.url=http://ok"}));
    // big, pipe, zero and out: counted; the folder link leading out is no favourite.
    EXPECT_EQ(SkippedBelow(root), 4);
    int folders = 0;
    std::function<void(const FavoriteNode&)> count = [&](const FavoriteNode& n) {
        for (const FavoriteNode& c : n.children)
            if (c.isFolder()) {
                ++folders;
                count(c);
            }
    };
    count(root);
    // Each of B0 to B24 counts once even though every level is reached by two links. The outward
    // link "Out" is not listed.
    EXPECT_EQ(folders, 25); // B0 ... B24, each once; not "Out"
    // Nothing outside was marked, nor the binary, nor the file too large to read.
    EXPECT_EQ(read(QStringLiteral("fav/curl")), curl);
    QFile secret(outsidePath("secret.url"));
    ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
    EXPECT_EQ(secret.readAll(), QByteArray("URL=http://outside\r\n"));
    EXPECT_FALSE(read(QStringLiteral("fav/big.url")).contains("[VB FCC]"));
    // The linked favourite inside was marked itself; its link stays a link.
    EXPECT_TRUE(read(QStringLiteral("fav/ok.url")).endsWith(kSection));
    // The section went into ok.url itself; writing through the link did not replace the link with
    // a plain file.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("fav/alias.url"))).isSymLink());
}

// A non-empty variable wins; unset or empty falls back to the home folder's "Favorites".
// saved.isNull tells unset from empty, so the earlier state is restored exactly.
TEST_F(Favorites, TheFolderComesFromTheEnvironmentOrTheHomeFolder) {
    const QByteArray saved = qgetenv(kFavoritesEnvironmentVariable);
    qputenv(kFavoritesEnvironmentVariable, "/some/where");
    EXPECT_EQ(FavoritesFolder(), QStringLiteral("/some/where"));
    qunsetenv(kFavoritesEnvironmentVariable);
    EXPECT_EQ(FavoritesFolder(), QDir::homePath() + QStringLiteral("/Favorites"));
    qputenv(kFavoritesEnvironmentVariable, "");
    EXPECT_EQ(FavoritesFolder(), QDir::homePath() + QStringLiteral("/Favorites"));
    if (saved.isNull())
        qunsetenv(kFavoritesEnvironmentVariable);
    else
        qputenv(kFavoritesEnvironmentVariable, saved);
}

namespace {

// Field order is key, text, tag, children; a link's tag is its address.
FavoriteNode link(const QString& name, const QString& url) {
    return {QStringLiteral("/f/") + name, name, url, {}};
}
FavoriteNode folder(const QString& name, QList<FavoriteNode> children) {
    return {QStringLiteral("/f/") + name, name, FavoriteNode::kFolderTag, std::move(children)};
}

} // namespace

// Groups are numbered depth-first: Work 2 under Current 1, then Deep 3 and Empty 4 under Work. A
// link with an empty address still becomes an item. A successful import shows no message.
TEST_F(FavoriteImportTest, AddFilesAFolderAsAGroupWithEverythingBelowIt) {
    const qint32 current = vault::AddGroup(QStringLiteral("Current"), QStringLiteral("0"), db, ui);
    const FavoriteNode tree =
        folder(QStringLiteral("Work"),
               {link(QStringLiteral("Wiki.url"), QStringLiteral("http://wiki")),
                folder(QStringLiteral("Deep"), {link(QStringLiteral("Bug.url"), {})}),
                folder(QStringLiteral("Empty"), {})});
    ASSERT_TRUE(AddFavorite(tree, QString::number(current), vault::Items::Open(db), ui));
    EXPECT_EQ(groups(), (QStringList{"1:Current<0", "2:Work<1", "3:Deep<2", "4:Empty<2"}));
    EXPECT_EQ(items(), (QStringList{"Wiki.url|http://wiki@2", "Bug.url|@3"}));
    EXPECT_TRUE(ui.messages.isEmpty());
}

// Nothing stops a duplicate, so adding the same link twice makes two items. The root's empty tag
// treats it as a link named "IE Favorites" with no address. No group exists, so items can carry a
// LINK_ID without a matching group.
TEST_F(FavoriteImportTest, AddOfALinkOrTheRootMakesOneItemEachTime) {
    const FavoriteNode root{QStringLiteral("/f"),
                            QStringLiteral("IE Favorites"),
                            QString(),
                            {link(QStringLiteral("a.url"), QStringLiteral("http://a"))}};
    ASSERT_TRUE(AddFavorite(root.children[0], QStringLiteral("1"), vault::Items::Open(db), ui));
    ASSERT_TRUE(AddFavorite(root.children[0], QStringLiteral("1"), vault::Items::Open(db), ui));
    ASSERT_TRUE(AddFavorite(root, QStringLiteral("1"), vault::Items::Open(db), ui));
    EXPECT_EQ(items(), (QStringList{"a.url|http://a@1", "a.url|http://a@1", "IE Favorites|@1"}));
    EXPECT_TRUE(groups().isEmpty());
}

// A folder becomes a group with parent 0. A link is dropped yet the call still returns true.
TEST_F(FavoriteImportTest, ToRootMakesARootGroupOfAFolderAndNothingOfALink) {
    vault::AddGroup(QStringLiteral("Current"), QStringLiteral("0"), db, ui);
    ASSERT_TRUE(AddFavoriteToRoot(
        folder(QStringLiteral("Work"), {link(QStringLiteral("w.url"), QStringLiteral("http://w"))}),
        vault::Items::Open(db), ui));
    ASSERT_TRUE(AddFavoriteToRoot(link(QStringLiteral("x.url"), QStringLiteral("http://x")),
                                  vault::Items::Open(db), ui));
    EXPECT_EQ(groups(), (QStringList{"1:Current<0", "2:Work<0"}));
    EXPECT_EQ(items(), QStringList{"w.url|http://w@2"});
}

TEST_F(FavoriteImportTest, AGroupThatCannotBeCreatedStopsTheImportThere) {
    // A group under the parent "x" cannot be written: the import must not file its links
    // under a group that does not exist, nor go on with the next folder.
    const FavoriteNode tree =
        folder(QStringLiteral("Work"), {link(QStringLiteral("w.url"), QStringLiteral("http://w"))});
    EXPECT_FALSE(AddFavorite(tree, QStringLiteral("x"), vault::Items::Open(db), ui));
    EXPECT_TRUE(groups().isEmpty());
    EXPECT_TRUE(items().isEmpty());
    EXPECT_EQ(ui.messages.size(), 1);

    // The vault closed behind the dialog: the first failure ends the import with one message.
    ui.messages.clear();
    // Closing the connection makes every later write fail, starting with the first group.
    db.close();
    const FavoriteNode two = folder(QStringLiteral("Top"), {folder(QStringLiteral("A"), {}),
                                                            link(QStringLiteral("b.url"), {})});
    EXPECT_FALSE(AddFavoriteToRoot(two, vault::Items::Open(db), ui));
    EXPECT_EQ(ui.messages.size(), 1);
}

// The temporary trigger aborts the third insert into tabmx: a.url and b.url are written, then
// c.url is refused. Both calls fail and leave only Current, each with its own message. After the
// trigger is dropped, the same tree imports all three items, which shows that no transaction
// stayed open.
TEST_F(FavoriteImportTest, AnImportThatFailsPartWayLeavesNothingBehind) {
    vault::AddGroup(QStringLiteral("Current"), QStringLiteral("0"), db, ui);
    // The vault refuses the third item, as a full disk would.
    db.exec(QStringLiteral("create temp trigger refuse before insert on tabmx when "
                           "(select count(*) from tabmx) >= 2 begin "
                           "select raise(abort, 'refused'); end"));
    const FavoriteNode tree = folder(
        QStringLiteral("Top"), {link(QStringLiteral("a.url"), QStringLiteral("http://a")),
                                folder(QStringLiteral("Sub"), {link(QStringLiteral("b.url"), {})}),
                                link(QStringLiteral("c.url"), QStringLiteral("http://c"))});
    EXPECT_FALSE(AddFavorite(tree, QStringLiteral("1"), vault::Items::Open(db), ui));
    EXPECT_FALSE(AddFavoriteToRoot(tree, vault::Items::Open(db), ui));
    EXPECT_EQ(groups(), QStringList{"1:Current<0"});
    EXPECT_TRUE(items().isEmpty());
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("refused")));
    // The connection is usable afterwards: no transaction was left open.
    db.exec(QStringLiteral("drop trigger refuse"));
    EXPECT_TRUE(AddFavorite(tree, QStringLiteral("1"), vault::Items::Open(db), ui));
    EXPECT_EQ(items().size(), 3);
}
