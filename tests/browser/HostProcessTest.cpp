/*
 * Runs the browser's native-messaging host as a separate process against a temporary vault, then
 * checks the framed JSON reply on standard output and what is left in the vault file. Each test
 * gets a fresh TempVault holding one group row, ID 1 named Bookmarks, plus a temporary home
 * directory. run() points the host at both through environment variables. When a script is given,
 * run() writes it to driver.json and starts the test build of the host, which answers the dialog
 * and writes what it saw to log.txt. Tests then read that log and the tabmx table, while the last
 * two tests call the shipped host's --register, --unregister and --check commands directly.
 */
#include "browser/NativeMessage.h"
#include "tests/common/TempVault.h"

#include "vault/Items.h"
#include "vault/ScrambleField.h"
#include "vault/SealedVault.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds the frame the host reads: a 4-byte body length copied in host byte order, then the body.
// On a little-endian machine a 10-byte body gets the prefix bytes 0A 00 00 00.
QByteArray Framed(const QByteArray& body) {
    const quint32 n = quint32(body.size());
    QByteArray frame(4, '\0');
    std::memcpy(frame.data(), &n, 4);
    return frame + body;
}

// Hashes the whole file with SHA-256 so a later hash can show the file did not change by a single
// byte. If the open fails, readAll gives an empty array and this returns the hash of empty input.
QByteArray FileHash(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// exitCode stays -1 and reply stays empty when run() gives up on a host that did not end.
struct HostRun {
    int exitCode = -1;
    QJsonObject reply;
    QByteArray stdoutRest;
};

// The host as a browser starts it: the extension's origin as argument, one framed message on
// standard input (left open, as browsers do), the answer read from standard output.
class HostProcess : public ::testing::Test {
protected:
    // Group ID 1 is the target for the scripts' "group": "Bookmarks", which is why stored items
    // are later expected to carry LINK_ID 1.
    void SetUp() override {
        vault::Connection db = tv.open();
        vault::Statement st = db.prepare(
            QStringLiteral("insert into tabmain (ID,PID,DESCRIPT) values (1,0,'Bookmarks')"));
        st.step();
    }

    // input is written as given, so callers frame it themselves or pass deliberately broken bytes.
    // The reply must be exactly one frame with nothing after it, otherwise the test fails with
    // stdout and stderr attached.
    HostRun run(const QByteArray& input, const QJsonObject& script = {}, bool endInput = false) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the host open its dialog with no display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ORVIK_VAULT", tv.path());
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        // With no script, no driver file is written and ORVIK_HOST_TEST_DRIVER is not set.
        if (!script.isEmpty()) {
            QFile f(home.path() + "/driver.json");
            f.open(QIODevice::WriteOnly);
            f.write(QJsonDocument(script).toJson());
            env.insert("ORVIK_HOST_TEST_DRIVER", f.fileName());
        }
        QProcess host;
        host.setProcessEnvironment(env);
        // Runs that answer the dialog need the test-only host; the others run the shipped one.
        host.start(script.isEmpty() ? QStringLiteral(TESSEL_BIN_DIR "/orvik-host")
                                    : QStringLiteral(ORVIK_TEST_HOST),
                   {"chrome-extension://oeldgobmmekfbehmnbgeanlbokdhncnl/"});
        EXPECT_TRUE(host.waitForStarted());
        host.write(input);
        host.waitForBytesWritten();
        // Standard input stays open by default, as a browser leaves it. Closing it lets a host
        // waiting for more bytes see the stream end instead of blocking until the 40 s limit.
        if (endInput)
            host.closeWriteChannel();
        HostRun r;
        // On timeout the host is killed and reaped before returning, so no process outlives the
        // test.
        if (!host.waitForFinished(40000)) {
            host.kill();
            host.waitForFinished();
            ADD_FAILURE() << "the host did not end";
            return r;
        }
        r.exitCode = host.exitCode();
        const QByteArray out = host.readAllStandardOutput();
        // If the output is shorter than 4 bytes, n stays 0 and the check below needs the output to
        // be exactly 4 bytes. No output at all therefore fails as 4 != 0.
        quint32 n = 0;
        if (out.size() >= 4)
            std::memcpy(&n, out.constData(), 4);
        EXPECT_EQ(qsizetype(n) + 4, out.size())
            << "exactly one framed answer: " << out.toStdString()
            << host.readAllStandardError().toStdString();
        // A body that is not a JSON object gives an empty reply, and the callers' comparisons then
        // fail.
        r.reply = QJsonDocument::fromJson(out.mid(4, n)).object();
        return r;
    }

    // Returns an empty string when no log file exists, which is how a test shows that no dialog
    // was ever driven.
    QString log() const {
        QFile f(home.path() + "/log.txt");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    TempVault tv;
    QTemporaryDir home;
};

} // namespace

// PageTITLE, PageURL and SelText land in FIELD_1, FIELD_2 and FIELD_5, while the login and
// password typed by the script land in FIELD_3 and FIELD_4. URL shows only in the dialog's txtURL
// box, which is why the log is checked for it rather than the table.
TEST_F(HostProcess, AMessageFromTheBrowserBecomesAnItemWithItsFiveFields) {
    const QJsonObject message{{"request", "ShowInfo"},
                              {"PageTITLE", QString::fromUtf8("Ünïcode page — 見出し")},
                              {"PageURL", "https://example.test/article?id=7"},
                              {"URL", "https://example.test/photo.png"},
                              {"LinkType", "IMG"},
                              {"SelText", "a quote\nacross lines"}};
    const QJsonObject script{
        {"log", home.path() + "/log.txt"},
        {"group", "Bookmarks"},
        {"fields", QJsonObject{{"TextLOGIN", "reader"}, {"TextPWD", "pa55"}, {"TextPWD2", "pa55"}}},
        {"button", "chameleonButton1"}};
    const HostRun r = run(Framed(QJsonDocument(message).toJson(QJsonDocument::Compact)), script);
    EXPECT_EQ(r.exitCode, 0) << log().toStdString();
    EXPECT_EQ(r.reply, QJsonObject({{"ok", true}}));
    EXPECT_TRUE(log().contains("field txtURL: https://example.test/photo.png"))
        << log().toStdString();
    EXPECT_TRUE(log().contains("option Opt(1): on"));
    EXPECT_TRUE(log().contains("message: OK!!!"));

    vault::Connection db = tv.open();
    vault::Statement st = db.prepare(
        QStringLiteral("select LINK_ID,FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx"));
    ASSERT_TRUE(st.step());
    // Stored columns are scrambled, so each one is run through ScrambleField with kFieldKey before
    // comparing with the typed text.
    auto field = [&](int i) {
        return vault::ScrambleField(st.text(i), vault::kFieldKey, vault::kFieldKey);
    };
    EXPECT_EQ(st.integer(0), 1);
    EXPECT_EQ(field(1), QString::fromUtf8("Ünïcode page — 見出し"));
    EXPECT_EQ(field(2), QStringLiteral("https://example.test/article?id=7"));
    EXPECT_EQ(field(3), QStringLiteral("reader"));
    EXPECT_EQ(field(4), QStringLiteral("pa55"));
    EXPECT_EQ(field(5), QStringLiteral("a quote\nacross lines"));
    // Exactly one row was stored.
    EXPECT_FALSE(st.step());
}

// A sealed vault and nobody logged in: the library files the page as sealed boxes it cannot
// read back, the file shows none of the typed text, and the next unlock finds the item and
// seals it under the vault key.
TEST_F(HostProcess, APageFiledIntoASealedVaultOpensAtTheNextUnlockAndIsSealedUnderTheVaultKey) {
    // A master password mixing several scripts checks that non-ASCII passwords unlock.
    const QString master = QStringLiteral("Ключ-κλειδί-鍵");
    {
        vault::Connection db = tv.open();
        // Seals under one password, then rewraps the vault key under master, so the first password
        // must fail later.
        vault::SealVault(db, QStringLiteral("468"), vault::LeastSealCost());
        vault::RewrapVaultKey(db, vault::Unlock(db, QStringLiteral("468")).keys, master);
    }
    const vault::ItemFields typed{QString::fromUtf8("Pélican page — 見出し"),
                                  QStringLiteral("https://pelican.example/private?id=7"),
                                  QStringLiteral("gannet.reader"), QStringLiteral("Sk1mmer-pa55"),
                                  QStringLiteral("a quote\nacross lines")};
    const QJsonObject message{{"request", "ShowInfo"},
                              {"PageTITLE", typed.description},
                              {"PageURL", typed.address},
                              {"SelText", typed.memo}};
    const QJsonObject script{{"log", home.path() + "/log.txt"},
                             {"group", "Bookmarks"},
                             {"fields", QJsonObject{{"TextLOGIN", typed.userId},
                                                    {"TextPWD", typed.password},
                                                    {"TextPWD2", typed.password}}},
                             {"button", "chameleonButton1"}};
    const HostRun r = run(Framed(QJsonDocument(message).toJson(QJsonDocument::Compact)), script);
    EXPECT_EQ(r.exitCode, 0) << log().toStdString();
    EXPECT_EQ(r.reply, QJsonObject({{"ok", true}}));
    EXPECT_TRUE(log().contains("message: OK!!!")) << log().toStdString();

    vault::Connection db = tv.open();
    // Reads the raw blobs of row 1 and also checks the row still belongs to group 1.
    const auto storedFields = [&] {
        vault::Statement st = db.prepare(QStringLiteral(
            "select LINK_ID,FIELD_1,FIELD_2,FIELD_3,FIELD_4,FIELD_5 from tabmx where ID=1"));
        EXPECT_TRUE(st.step());
        EXPECT_EQ(st.integer(0), 1);
        QList<QByteArray> out;
        for (int c = 1; c <= vault::kItemFieldCount; ++c)
            out << st.blob(c);
        return out;
    };
    // What the file holds, read with the database key alone: none of the typed text, in any
    // form the program has ever stored it in.
    const QList<QByteArray> boxed = storedFields();
    // For each typed value, the text is checked in four byte forms against every stored blob:
    // UTF-8 and host-order UTF-16, both plain and scrambled. None may appear in any blob.
    for (int f = 0; f < vault::kItemFieldCount; ++f) {
        SCOPED_TRACE(f);
        const QString text = typed[f];
        const QString scrambled = vault::ScrambleField(text, vault::kFieldKey, vault::kFieldKey);
        for (const QByteArray& plain :
             {text.toUtf8(),
              QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2),
              scrambled.toUtf8(),
              QByteArray(reinterpret_cast<const char*>(scrambled.utf16()), scrambled.size() * 2)})
            for (const QByteArray& stored : boxed)
                EXPECT_FALSE(stored.contains(plain));
    }
    // The library's own keys write but cannot read what they wrote.
    const std::optional<vault::Item> asFiled = vault::Items(db, vault::FilingKeys(db)).read(1);
    ASSERT_TRUE(asFiled);
    // unreadable has one bit per field, and with the five values of typed, (1u << 5) - 1 = 31
    // means every field is unreadable.
    EXPECT_EQ(asFiled->unreadable, (1u << vault::kItemFieldCount) - 1);

    // The next unlock, as the program's login runs it: only the exact master password.
    EXPECT_EQ(vault::Unlock(db, QStringLiteral("468")).status,
              vault::UnlockResult::Status::WrongPassword);
    const vault::UnlockResult unlocked = vault::Unlock(db, master);
    ASSERT_EQ(unlocked.status, vault::UnlockResult::Status::Unlocked);
    // SealFiledItems returns how many items it resealed: one here, and zero on the repeat call
    // below.
    EXPECT_EQ(vault::SealFiledItems(db, unlocked.keys), 1);
    const QList<QByteArray> sealed = storedFields();
    for (int f = 0; f < vault::kItemFieldCount; ++f)
        EXPECT_NE(sealed[f], boxed[f]) << "field " << f << " still the library's box";
    const std::optional<vault::Item> item = vault::Items(db, unlocked.keys).read(1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->unreadable, 0u);
    for (int f = 0; f < vault::kItemFieldCount; ++f)
        EXPECT_EQ(item->fields[f], typed[f]) << "field " << f;
    EXPECT_EQ(vault::SealFiledItems(db, unlocked.keys), 0); // nothing is left to seal
}

// The dialog's second button closes it without saving, but the browser still gets ok: true and
// tabmx stays empty.
TEST_F(HostProcess, CancelAnswersTheBrowserAndStoresNothing) {
    const QJsonObject script{
        {"log", home.path() + "/log.txt"}, {"group", "Bookmarks"}, {"button", "chameleonButton2"}};
    const HostRun r =
        run(Framed(R"({"request":"ShowInfo","PageTITLE":"t","PageURL":"u"})"), script);
    EXPECT_EQ(r.reply, QJsonObject({{"ok", true}}));
    vault::Connection db = tv.open();
    vault::Statement st = db.prepare(QStringLiteral("select count(*) from tabmx"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 0);
}

TEST_F(HostProcess, AMalformedOversizedOrUnexpectedMessageGetsAnErrorAndChangesNothing) {
    // Each case runs in its own host. endInput is set where the host has to see the stream end: an
    // empty stream, and a frame whose 10 bytes of body fall short of its announced length.
    const struct {
        QByteArray input;
        const char* error;
        bool endInput = false; // the browser went away: standard input ends
    } cases[] = {
        {QByteArray(), "No message", true},
        {Framed("{not json"), "not valid JSON"},
        {Framed(R"({"request":"Delete","PageTITLE":"t","PageURL":"u"})"), "Unknown request"},
        {Framed(R"({"request":"ShowInfo","PageTITLE":"t","PageURL":"u","Sql":"drop table"})"),
         "Unknown member"},
        {QByteArray("\x01\x00\x10\x00", 4) + QByteArray(100, 'x'), "at most 1048576"},
        {QByteArray("\x30\x00\x00\x00{\"request\"", 14), "ended after 10 of its 48", true},
    };
    const QJsonObject script{
        {"log", home.path() + "/log.txt"}, {"group", "Bookmarks"}, {"button", "chameleonButton1"}};
    // The hash taken before every case must still match after all of them.
    const QByteArray before = FileHash(tv.path());
    for (const auto& c : cases) {
        const HostRun r = run(c.input, script, c.endInput);
        EXPECT_EQ(r.exitCode, 1) << c.error;
        EXPECT_EQ(r.reply.value("ok"), QJsonValue(false)) << c.error;
        EXPECT_TRUE(r.reply.value("error").toString().contains(QLatin1String(c.error)))
            << c.error << " / " << r.reply.value("error").toString().toStdString();
    }
    // One log is shared by all six runs, and it stays empty only if no dialog opened in any of
    // them.
    EXPECT_TRUE(log().isEmpty()) << "no dialog was shown: " << log().toStdString();
    EXPECT_EQ(FileHash(tv.path()), before);
}

// The error names the missing path, and the host must not create a new vault there.
TEST_F(HostProcess, AMissingVaultIsReportedToTheBrowser) {
    QFile::remove(tv.path());
    const HostRun r = run(Framed(R"({"request":"ShowInfo","PageTITLE":"t","PageURL":"u"})"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.reply.value("ok"), QJsonValue(false));
    EXPECT_TRUE(r.reply.value("error").toString().contains(tv.path()));
    EXPECT_FALSE(QFile::exists(tv.path()));
}

// Only HOME is set, so the host must find the manifest locations from HOME alone. DISPLAY and
// QT_QPA_PLATFORM are removed to show these commands need no display.
TEST_F(HostProcess, RegisterAndUnregisterCommandsInstallAndRemoveTheManifests) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.remove("XDG_CONFIG_HOME");
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    const QString manifest =
        home.path() + "/.mozilla/native-messaging-hosts/orvik.ieextension.json";
    for (const char* command : {"--register", "--unregister"}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TESSEL_BIN_DIR "/orvik-host"), {QLatin1String(command)});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // The manifest exists after --register and is gone after --unregister.
        EXPECT_EQ(QFile::exists(manifest), QByteArray(command) == "--register") << command;
    }
    // Home must be completely empty afterwards, so --unregister also removed every file and
    // directory that --register created under it.
    EXPECT_TRUE(QDir(home.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

// --check must run without a display and print the library name it loaded.
TEST_F(HostProcess, TheSelfCheckTriesTheLibraryBesideTheHostWithoutADisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TESSEL_BIN_DIR "/orvik-host"), {QStringLiteral("--check")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().contains("libOrvik.so"));

    // A host copied away from its library says which file it missed.
    QTemporaryDir alone;
    // A copy in its own empty directory must fail with exit code 1, and stderr must name
    // libOrvik.so inside that directory, where the host looked for it.
    const QString copy = alone.filePath(QStringLiteral("orvik-host"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSEL_BIN_DIR "/orvik-host"), copy));
    QProcess q;
    q.setProcessEnvironment(env);
    q.start(copy, {QStringLiteral("--check")});
    ASSERT_TRUE(q.waitForFinished(30000));
    EXPECT_EQ(q.exitCode(), 1);
    EXPECT_TRUE(
        q.readAllStandardError().contains(QFile::encodeName(alone.filePath("libOrvik.so"))));
}
