/*
 * Tests the Registrar against a throwaway home folder. Each fixture makes a temporary directory
 * holding an executable host script and an empty home. It builds RegistrationPlaces from the
 * home's config and home folders and hands them, with a library path and the host path, to a
 * Registrar. The tests call registerServer and unregisterServer, then check the manifests, the
 * record file and whole-tree snapshots, so anything created or left behind shows up as a map
 * difference. RegistrationPlaces::manifests() returns the manifest paths in a fixed order, and the
 * tests index that order by number.
 */
#include "ieext/Registrar.h"
#include "ieext/NativeHostManifest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Every folder and file under root with the files' contents, to compare whole trees.
QMap<QString, QByteArray> Snapshot(const QString& root) {
    // Keys are paths with the root prefix cut off, so snapshots of the same tree taken at
    // different times compare equal. A folder maps to "<dir>" and a file that cannot be opened
    // maps to "?".
    QMap<QString, QByteArray> tree;
    // QDir::Hidden is needed because the manifest folders sit under dot-folders such as .config.
    // Without it those folders and everything in them would drop out of every comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        tree[path.mid(root.size())] = it.fileInfo().isDir()
                                          ? QByteArray("<dir>")
                                          : (f.open(QIODevice::ReadOnly) ? f.readAll() : "?");
    }
    return tree;
}

// Creates any missing parent folders first. It then succeeds only if the file opens and the byte
// count written equals the content size, so empty content succeeds as soon as the file opens.
bool Write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// Member order matters: dir is declared first, so its path exists when host, places and registrar
// are initialised from it in declaration order.
class RegistrarTest : public ::testing::Test {
protected:
    // The host is given owner execute permission before any test runs;
    // AMissingHostProgramStopsRegistration shows that registration refuses when it is absent. Home
    // is created empty so snapshots start from nothing.
    void SetUp() override {
        ASSERT_TRUE(Write(host, "#!/bin/sh\n"));
        QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(places.home);
    }

    // By the first test's checks, indexes 0 and 1 are the two Chromium-family paths under .config
    // and index 2 is the other family's path.
    QString manifest(int i) const { return places.manifests().at(i).path; }

    QTemporaryDir dir;
    QString host = dir.path() + "/install/orvik-host";
    RegistrationPlaces places{dir.path() + "/home/.config", dir.path() + "/home"};
    Registrar registrar{places, dir.path() + "/install/libOrvik.so", host};
};

} // namespace

// Chromium-family manifests must list allowed_origins and the others allowed_extensions. All three
// must carry the same name, the host path and the stdio type, and each file must be readable and
// writable by its owner only.
TEST_F(RegistrarTest, InstallsTheThreeManifestsNamingTheHostAndRecordsTheClass) {
    QString error;
    ASSERT_TRUE(registrar.registerServer(&error)) << error.toStdString();

    const auto manifests = places.manifests();
    ASSERT_EQ(manifests.size(), 3);
    EXPECT_TRUE(manifests[0].path.endsWith(
        "/home/.config/chromium/NativeMessagingHosts/orvik.ieextension.json"));
    EXPECT_TRUE(manifests[1].path.endsWith(
        "/home/.config/google-chrome/NativeMessagingHosts/orvik.ieextension.json"));
    EXPECT_TRUE(
        manifests[2].path.endsWith("/home/.mozilla/native-messaging-hosts/orvik.ieextension.json"));
    for (const auto& m : manifests) {
        QFile f(m.path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << m.path.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        EXPECT_EQ(o.value("name").toString(), kNativeHostName);
        EXPECT_EQ(o.value("path").toString(), host);
        EXPECT_EQ(o.value("type").toString(), QStringLiteral("stdio"));
        if (m.family == BrowserFamily::Chromium)
            EXPECT_EQ(o.value("allowed_origins").toArray(),
                      QJsonArray{"chrome-extension://oeldgobmmekfbehmnbgeanlbokdhncnl/"});
        else
            EXPECT_EQ(o.value("allowed_extensions").toArray(), QJsonArray{"ieextension@orvik"});
        EXPECT_EQ(QFile::permissions(m.path),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // Only the group and other read bits are masked, so the manifest folder's owner bits are
        // not checked.
        EXPECT_EQ(QFile::permissions(QFileInfo(m.path).path()) &
                      (QFile::ReadGroup | QFile::ReadOther),
                  0);
    }

    // The record is checked line by line with contains, so the order of its key=value lines and
    // any extra keys do not affect the test.
    QFile record(places.recordFile());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(record.readAll());
    for (const char* line :
         {"CLSID={6320B38E-0B85-4689-AC09-9502D6A0BBAF}", "ProgID=Orvik.IEExtension",
          "ThreadingModel=Apartment", "IID={02D91BE5-A9CD-4AF9-8104-58A261A5C36F}",
          "LIBID={912EE0AF-0413-4B75-81DE-557003C83D1D}", "Description=IE right key DLL"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
    // InprocServer32 must hold exactly the library path given to the Registrar's constructor.
    EXPECT_TRUE(text.contains("InprocServer32=" + dir.path() + "/install/libOrvik.so"));
}

// Registering twice must not add anything beyond one registration. Unregistering must remove the
// folders it created, except one that now holds a file the user added later, together with that
// file's parent folders.
TEST_F(RegistrarTest, UnregisteringRemovesExactlyWhatRegisteringWrote) {
    // What the user had before: a Firefox folder with another host, a Chromium profile.
    ASSERT_TRUE(
        Write(places.home + "/.mozilla/native-messaging-hosts/other.json", "{\"name\":\"other\"}"));
    ASSERT_TRUE(Write(places.configHome + "/chromium/Default/Preferences", "{}"));
    const auto before = Snapshot(dir.path() + "/home");

    QString error;
    ASSERT_TRUE(registrar.registerServer(&error)) << error.toStdString();
    ASSERT_TRUE(registrar.registerServer(&error)) << "registering twice is harmless";
    // Something the user adds to a folder the registration created after the fact.
    ASSERT_TRUE(Write(places.configHome + "/google-chrome/NativeMessagingHosts/mine.json", "{}"));

    QString notes;
    ASSERT_TRUE(registrar.unregisterServer(&notes));
    EXPECT_TRUE(notes.isEmpty()) << notes.toStdString();
    auto after = Snapshot(dir.path() + "/home");
    // take removes each entry expected to survive from the map, so what remains must equal the
    // snapshot taken before registration exactly.
    EXPECT_EQ(after.take("/.config/google-chrome/NativeMessagingHosts/mine.json"),
              QByteArray("{}"));
    EXPECT_EQ(after.take("/.config/google-chrome/NativeMessagingHosts"), QByteArray("<dir>"));
    EXPECT_EQ(after.take("/.config/google-chrome"), QByteArray("<dir>"));
    EXPECT_EQ(after, before);
}

// Ownership is judged by content: once the third manifest is edited it is kept and its path is
// reported in notes. The untouched first manifest and the record file are still removed.
TEST_F(RegistrarTest, AManifestTheUserChangedSinceRegistrationStays) {
    QString error;
    ASSERT_TRUE(registrar.registerServer(&error));
    ASSERT_TRUE(Write(manifest(2), "{\"name\":\"edited by hand\"}"));
    QString notes;
    ASSERT_TRUE(registrar.unregisterServer(&notes));
    EXPECT_TRUE(notes.contains(manifest(2)));
    EXPECT_TRUE(QFile::exists(manifest(2)));
    EXPECT_FALSE(QFile::exists(manifest(0)));
    EXPECT_FALSE(QFile::exists(places.recordFile()));
}

// Every target is checked before anything is written. A foreign file at the second path fails the
// call, its path appears in error, and the home tree stays byte for byte as it was, so the first
// manifest is not written either.
TEST_F(RegistrarTest, AForeignFileInTheWayStopsRegistrationBeforeAnythingIsWritten) {
    ASSERT_TRUE(Write(manifest(1), "{\"name\":\"someone else's\"}"));
    const auto before = Snapshot(dir.path() + "/home");
    QString error;
    EXPECT_FALSE(registrar.registerServer(&error));
    EXPECT_TRUE(error.contains(manifest(1)));
    EXPECT_EQ(Snapshot(dir.path() + "/home"), before);
}

TEST_F(RegistrarTest, AMissingHostProgramStopsRegistration) {
    QFile::remove(host);
    QString error;
    EXPECT_FALSE(registrar.registerServer(&error));
    EXPECT_TRUE(error.contains(host));
    // Not even the manifest folders may appear under home when the host is missing.
    EXPECT_TRUE(Snapshot(dir.path() + "/home").isEmpty());
}

// With no record of a registration, a file shaped like one of ours is left untouched, and the call
// still reports success.
TEST_F(RegistrarTest, UnregisteringWithoutRegistrationChangesNothing) {
    ASSERT_TRUE(Write(manifest(0), "{\"name\":\"orvik.ieextension\"}"));
    const auto before = Snapshot(dir.path() + "/home");
    QString notes;
    EXPECT_TRUE(registrar.unregisterServer(&notes));
    EXPECT_EQ(Snapshot(dir.path() + "/home"), before);
}

// A second Registrar on the same places, with a new host, overwrites the manifests the first one
// wrote instead of rejecting them as foreign. It can then unregister everything, leaving home
// empty, so the record is what carries ownership between Registrar objects.
TEST_F(RegistrarTest, MovingTheInstallationRewritesOurManifestsWithTheNewHost) {
    QString error;
    ASSERT_TRUE(registrar.registerServer(&error));
    const QString moved = dir.path() + "/elsewhere/orvik-host";
    ASSERT_TRUE(Write(moved, "#!/bin/sh\n"));
    QFile::setPermissions(moved, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Registrar again(places, dir.path() + "/elsewhere/libOrvik.so", moved);
    ASSERT_TRUE(again.registerServer(&error)) << error.toStdString();
    QFile f(manifest(0));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(f.readAll()).object().value("path").toString(), moved);
    QString notes;
    ASSERT_TRUE(again.unregisterServer(&notes));
    EXPECT_TRUE(Snapshot(dir.path() + "/home").isEmpty());
}
