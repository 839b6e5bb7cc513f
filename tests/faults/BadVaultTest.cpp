// A vault that is cut short, overwritten with noise, keyed otherwise, not a vault, or that can
// only be read: opening it gives a clear message naming the file and changes nothing on disk.
#include "ExportToText.h"
#include "FaultFixtures.h"
#include "ItemSearch.h"
#include "ScriptedDialogs.h"
#include "TempVault.h"
#include "VaultFile.h"
#include "VaultGenerator.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

QByteArray noise(qsizetype n, quint32 seed) {
    QRandomGenerator gen(seed);
    QByteArray bytes(n, '\0');
    for (char& c : bytes)
        c = char(gen.bounded(256));
    return bytes;
}

void overwrite(const QString& path, qsizetype offset, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(offset));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void truncateTo(const QString& path, qint64 size) {
    ASSERT_TRUE(QFile::resize(path, size));
}

// What a file looks like from outside: its bytes, its time of last change and its rights.
struct FileState {
    QByteArray bytes;
    qint64 mtimeNs = 0;
    mode_t mode = 0;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return {FileBytes(path), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            st.st_mode};
}

class BadVault : public ::testing::Test {
protected:
    void SetUp() override {
        vault::Connection db = tv.open();
        bench::GenerateInto(db, {10, 300, 3, 7});
    }
    QString path() const { return tv.path(); }
    QString folder() const { return QFileInfo(tv.path()).absolutePath(); }

    // Opening must fail with a message that names the file and holds `expected`, and leave
    // the file and its folder exactly as they were.
    void expectRefusedUntouched(const std::string& name, const QString& expected) {
        const FileState before = stateOf(path());
        const QStringList entries = FolderEntries(folder());
        try {
            vault::Connection db = vault::Connection::open(path());
            ADD_FAILURE() << name << ": opened";
        } catch (const vault::VaultError& e) {
            EXPECT_TRUE(e.description().contains(QLatin1Char('"') + path() + QLatin1Char('"')))
                << name << ": " << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(expected))
                << name << ": " << e.description().toStdString();
        }
        EXPECT_TRUE(stateOf(path()) == before) << name << ": the file was changed";
        EXPECT_EQ(FolderEntries(folder()), entries) << name << ": the folder was changed";
    }

    TempVault tv;
};

const QString kDamaged = QStringLiteral("is damaged, keyed otherwise or not a vault at all.");

struct Damage {
    const char* name;
    std::function<void(const QString& path)> apply;
    QString expected;
};

} // namespace

TEST_F(BadVault, DamagedFilesAreRefusedAtOpenWithAClearMessage) {
    const QString vaultPath = path();
    const qint64 size = QFileInfo(vaultPath).size();
    const QByteArray original = FileBytes(vaultPath);
    const QString otherKey = QStringLiteral("other.ovk");
    {
        // A vault of the right schema, keyed with another key.
        vault::Connection other = vault::Connection::openRaw(QDir(folder()).filePath(otherKey),
                                                             QByteArray(64, 'a'), true);
        other.exec(QStringLiteral("create table tabmain (ID integer)"));
    }
    const QByteArray otherBytes = FileBytes(QDir(folder()).filePath(otherKey));
    QFile::remove(QDir(folder()).filePath(otherKey));

    const Damage cases[] = {
        {"cut to nothing", [](const QString& p) { truncateTo(p, 0); },
         QStringLiteral("is not a vault: its tables are missing.")},
        {"cut inside the first page", [](const QString& p) { truncateTo(p, 100); }, kDamaged},
        {"cut after the first page", [](const QString& p) { truncateTo(p, 1024); }, kDamaged},
        {"cut in half", [size](const QString& p) { truncateTo(p, size / 2); }, kDamaged},
        {"last byte cut", [size](const QString& p) { truncateTo(p, size - 1); }, kDamaged},
        {"noise over the whole file", [size](const QString& p) { WriteBytes(p, noise(size, 1)); },
         kDamaged},
        {"noise over the first page", [](const QString& p) { overwrite(p, 0, noise(1024, 2)); },
         kDamaged},
        {"noise over the first 16 bytes", [](const QString& p) { overwrite(p, 0, noise(16, 3)); },
         kDamaged},
        {"keyed otherwise", [otherBytes](const QString& p) { WriteBytes(p, otherBytes); },
         kDamaged},
        {"a text file", [](const QString& p) { WriteBytes(p, "URL=https://example.org\r\n"); },
         kDamaged},
        {"a folder in its place",
         [](const QString& p) {
             QFile::remove(p);
             QDir().mkdir(p);
         },
         QStringLiteral("is not a file.")},
        {"missing", [](const QString& p) { QFile::remove(p); }, QStringLiteral("does not exist.")},
    };
    for (const Damage& d : cases) {
        QDir(vaultPath).removeRecursively();
        QFile::remove(vaultPath);
        WriteBytes(vaultPath, original);
        ::chmod(QFile::encodeName(vaultPath).constData(), 0600);
        d.apply(vaultPath);
        expectRefusedUntouched(d.name, d.expected);
    }
}

// Damage inside the file shows only where a page is read: every reader that meets it stops with
// a message that blames the vault, writes nothing, and the vault stays as it was.
TEST_F(BadVault, DamageInsideTheFileStopsEveryReaderCleanly) {
    const qint64 size = QFileInfo(path()).size();
    overwrite(path(), (size / 2048) * 1024, noise(1024, 4));
    const FileState before = stateOf(path());

    vault::Connection db = vault::Connection::open(path());
    EXPECT_THROW(tessel::FieldSearch(db, QStringLiteral("bank")), vault::VaultError);

    const QString target = QDir(tv.folder()).filePath(QStringLiteral("out.txt"));
    ScriptedDialogs ui;
    tessel::ExportToText(db, target, ui);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(QLatin1String("Nothing was exported: the vault could "
                                                        "not be read")))
        << ui.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(target));
    db.close();

    EXPECT_NE(IntegrityCheck(path()), QLatin1String("ok"));
    EXPECT_TRUE(stateOf(path()) == before);
}

namespace {

// Makes a file or folder impossible to change for this process. A process with the owner's
// rights is stopped by the mode bits; root is not, so for root the file system's immutable flag
// stands in, where the file system has one.
class ReadOnlyScope {
public:
    explicit ReadOnlyScope(const QString& path) : path_(QFile::encodeName(path)) {
        struct stat st {};
        ::stat(path_.constData(), &st);
        mode_ = st.st_mode & 07777;
        if (::geteuid() != 0) {
            ok_ = ::chmod(path_.constData(), S_ISDIR(st.st_mode) ? 0500 : 0400) == 0;
            return;
        }
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags_ = flags;
            flags |= FS_IMMUTABLE_FL;
            immutable_ = ok_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
    }
    ~ReadOnlyScope() {
        if (immutable_) {
            const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags_);
            ::close(fd);
        } else if (ok_) {
            ::chmod(path_.constData(), mode_);
        }
    }
    bool ok() const { return ok_; }

private:
    QByteArray path_;
    mode_t mode_ = 0;
    int flags_ = 0;
    bool ok_ = false;
    bool immutable_ = false;
};

constexpr char kNoReadOnly[] = "running as root, where permissions do not bind, on a file system "
                               "without the immutable flag: a read-only vault cannot be made";

} // namespace

TEST_F(BadVault, AReadOnlyVaultIsRefusedUntouched) {
    ReadOnlyScope readOnly(path());
    if (!readOnly.ok())
        GTEST_SKIP() << kNoReadOnly;
    expectRefusedUntouched("read-only file",
                           QStringLiteral("cannot be read and written with your permissions."));
}

TEST_F(BadVault, AVaultInAReadOnlyFolderIsRefusedUntouched) {
    ReadOnlyScope readOnly(folder());
    if (!readOnly.ok())
        GTEST_SKIP() << kNoReadOnly;
    expectRefusedUntouched("read-only folder",
                           QStringLiteral("lies in a folder you cannot write to"));
}
