/*
 * Runs the helper program's import or restore in a child process, kills it at a point watched from
 * outside, and then checks the vault and the files beside it through GoogleTest. Each entry point
 * first records what it will compare against: the favourite files' bytes, the old vault's bytes or
 * the vault's inode. It then polls a condition read from the file system or from /proc until that
 * condition holds or the child ends, and kills the child inside a scope, so the ChildProcess is
 * destroyed before the checks open the vault. The helpers in the anonymous namespace keep no state
 * between calls.
 */
#include "tests/faults/KillWork.h"

#include "app/tools/BackupFormat.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/faults/ChildProcess.h"
#include "tests/faults/FaultFixtures.h"
#include "tests/faults/FaultItems.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace faults {

namespace {

// Limit in milliseconds given to every PollUntil below.
constexpr int kStartTimeoutMs = 60000;

// The exact bytes a marked favourite gains at its end. KillImport accepts a favourite file only if
// it equals its old bytes or its old bytes followed by these, so a torn or doubled append fails
// the check.
const QByteArray kSectionAppended =
    "\r\n[VB FCC]\r\nLastModified=Not available\r\nLastVisit=Not available\r\n";

// Keyed by full path, so the snapshots taken before and after an import line up key for key;
// subfolders are included.
QHash<QString, QByteArray> favoriteFiles(const QString& folder) {
    QHash<QString, QByteArray> files;
    QDirIterator it(folder, {QStringLiteral("*.url")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, FileBytes(path));
    }
    return files;
}

// When each folder under folder last changed: a file rewritten in place (through a temporary
// file renamed over it) changes its folder.
QHash<QString, qint64> folderTimes(const QString& folder) {
    QHash<QString, qint64> times;
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        // Seconds and nanoseconds are folded into one nanosecond count, so a rewrite within the
        // same second still shows as a change. A failing stat leaves st zeroed and records 0.
        times.insert(path, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
    }
    return times;
}

// A folder missing from before reads as 0 there, so it counts as changed unless its time is also
// 0. Folders that have vanished from now are not counted.
int changedFolders(const QHash<QString, qint64>& before, const QHash<QString, qint64>& now) {
    int changed = 0;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        changed += before.value(it.key()) != it.value() ? 1 : 0;
    return changed;
}

// The number in a favourite's name "Site 00042.url", or -1.
int favoriteNumber(const QString& description) {
    if (!description.startsWith(QLatin1String("Site ")) ||
        !description.endsWith(QLatin1String(".url")))
        return -1;
    bool ok = false;
    // mid(5, size - 9) drops the 5 characters of "Site " and the 4 of ".url": "Site 00042.url" has
    // 14 characters, giving mid(5, 5) = "00042", which is 42.
    const int n = description.mid(5, description.size() - 9).toInt(&ok);
    // Comparing back with FavoriteName(n) rejects any text that toInt reads as n but that is not
    // the name FavoriteName gives n, so a torn or altered description yields -1.
    return ok && FavoriteName(n) == description ? n : -1;
}

// Structural checks after a kill: every tabmain row has PID 0 or the ID of a group that exists,
// and every item is a distinct favourite below count, with its URL, empty credentials and memo,
// and a group that exists. The ASSERTs return from this function at the first bad description.
void expectImportWhole(const QString& vaultPath, int count) {
    const QList<qint64> groups = GroupIds(vaultPath);
    const QSet<qint64> groupSet(groups.begin(), groups.end());
    {
        vault::Connection db = vault::Connection::open(vaultPath);
        vault::Statement st = db.prepare(QStringLiteral("select ID,PID from tabmain"));
        while (st.step())
            EXPECT_TRUE(st.integer(1) == 0 || groupSet.contains(st.integer(1)))
                << "group " << st.integer(0) << " lost its parent " << st.integer(1);
    }
    QSet<int> seen;
    for (const StoredItem& item : ReadItems(vaultPath)) {
        const int n = favoriteNumber(item.fields.description);
        ASSERT_GE(n, 0) << "a torn description: " << item.fields.description.toStdString();
        ASSERT_LT(n, count);
        EXPECT_FALSE(seen.contains(n)) << "favourite " << n << " twice";
        seen.insert(n);
        EXPECT_EQ(item.fields.address, FavoriteUrl(n)) << "favourite " << n;
        EXPECT_TRUE(item.fields.userId.isEmpty() && item.fields.password.isEmpty() &&
                    item.fields.memo.isEmpty())
            << "favourite " << n;
        EXPECT_TRUE(groupSet.contains(item.group)) << "favourite " << n << " in no group";
    }
}

// The file that `pid` writes in `folder`: how far it has got (its file position), or -1 while
// it has none open there.
qint64 writtenInto(pid_t pid, const QString& folder) {
    // Each entry under /proc/<pid>/fd is a symlink to the opened path. Only paths under folder +
    // '/' count, so the backup the child reads elsewhere is ignored.
    const QByteArray fds = "/proc/" + QByteArray::number(pid) + "/fd";
    const QByteArray prefix = QFile::encodeName(folder) + '/';
    DIR* dir = ::opendir(fds.constData());
    // If the descriptor list cannot be opened, the answer is -1, the same as having no file open
    // there.
    if (!dir)
        return -1;
    qint64 position = -1;
    while (const dirent* entry = ::readdir(dir)) {
        char target[4096];
        // readlink returns a length and writes no terminating nul, so the QByteArray below is
        // built from n. The "." and ".." entries fail readlink and are skipped.
        const ssize_t n =
            ::readlink((fds + '/' + entry->d_name).constData(), target, sizeof target - 1);
        if (n <= 0 || !QByteArray(target, n).startsWith(prefix))
            continue;
        const QByteArray info =
            FileBytes(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(entry->d_name));
        // fdinfo's "pos:" line holds the descriptor's current offset. If several descriptors
        // match, the last one read wins.
        for (const QByteArray& line : info.split('\n'))
            if (line.startsWith("pos:"))
                position = line.mid(4).trimmed().toLongLong();
    }
    ::closedir(dir);
    return position;
}

} // namespace

KilledImport KillImport(const QString& vaultPath, const QString& favoritesFolder, int count,
                        KillPoint when) {
    const QHash<QString, QByteArray> before = favoriteFiles(favoritesFolder);
    KilledImport result;
    {
        // The child lives only in this scope, so it is killed and gone before the vault is opened
        // for the checks.
        ChildProcess child(HelperProgram(), {QStringLiteral("import"), vaultPath, favoritesFolder});
        EXPECT_TRUE(child.started());
        const QHash<QString, qint64> folders = folderTimes(favoritesFolder);
        const qint64 startSize = QFileInfo(vaultPath).size();
        // Polled every 200 ms. An ended child stops the wait at once. Otherwise inTransaction
        // takes precedence over markedFolders, which takes precedence over grownBytes. The default
        // {-1, -1, false} asks for growth of at least -1 bytes, which holds on the first poll
        // unless the file shrank.
        PollUntil(
            [&] {
                if (!child.running())
                    return true;
                if (when.inTransaction)
                    return QFileInfo::exists(vaultPath + QStringLiteral("-journal"));
                if (when.markedFolders >= 0)
                    return changedFolders(folders, folderTimes(favoritesFolder)) >=
                           when.markedFolders;
                return QFileInfo(vaultPath).size() - startSize >= when.grownBytes;
            },
            kStartTimeoutMs, 200);
        // Read before kill(): a child that ended by itself must have exited with 0, while one
        // still running must have died by SIGKILL.
        result.killedWhileWorking = child.running();
        child.kill();
        if (result.killedWhileWorking) {
            EXPECT_EQ(child.termSignal(), SIGKILL);
        } else {
            EXPECT_EQ(child.exitCode(), 0) << child.output().toStdString();
        }
    }

    EXPECT_EQ(IntegrityCheck(vaultPath), QLatin1String("ok"));
    expectImportWhole(vaultPath, count);
    // Counted before the item added below, so the item written by this check never reaches
    // result.items.
    result.items = ItemCount(vaultPath);

    const QHash<QString, QByteArray> after = favoriteFiles(favoritesFolder);
    EXPECT_EQ(after.size(), before.size());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QByteArray now = after.value(it.key());
        EXPECT_TRUE(now == it.value() || now == it.value() + kSectionAppended)
            << it.key().toStdString() << " became:\n"
            << now.toStdString();
        if (now != it.value())
            ++result.marked;
    }

    // The vault must still take a write after the kill: an item is added through SaveItem, and
    // then the delete on tabmx runs on the same connection.
    vault::Connection db = vault::Connection::open(vaultPath);
    ScriptedDialogs ui;
    EXPECT_TRUE(vault::SaveItem(QStringLiteral("add"), WriterItem(QStringLiteral("after"), 0),
                                QString(), QStringLiteral("0"), db, ui))
        << ui.messages.join(QLatin1Char('\n')).toStdString();
    vault::Statement del = db.prepare(QStringLiteral("delete from tabmx where LINK_ID=0"));
    del.step();
    return result;
}

bool KillRestore(const QString& vaultPath, const QString& backup, const QByteArray& newVault,
                 qint64 killAtBytes) {
    const QByteArray oldVault = FileBytes(vaultPath);
    const QString folder = QFileInfo(vaultPath).absolutePath();
    bool killedMidway = false;
    {
        ChildProcess child(HelperProgram(), {QStringLiteral("restore"), vaultPath, backup},
                           {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
        EXPECT_TRUE(child.started());
        // Polled every 100 ms. With killAtBytes 0, the first file the child opens in the vault's
        // folder is enough, since its position is at least 0.
        PollUntil(
            [&] { return !child.running() || writtenInto(child.pid(), folder) >= killAtBytes; },
            kStartTimeoutMs, 100);
        const qint64 written = writtenInto(child.pid(), folder);
        // The position is read again after the wait. Only a kill with a file open there and fewer
        // bytes written than the restored vault holds demands the old vault; a later kill may
        // leave either vault.
        killedMidway = child.running() && written >= 0 && written < newVault.size();
        child.kill();
    }
    const QByteArray now = FileBytes(vaultPath);
    const bool old = now == oldVault;
    EXPECT_TRUE(old || now == newVault) << "the vault is neither the old one nor the restored one";
    if (killedMidway) {
        EXPECT_TRUE(old) << "killed with the restore half written, yet the vault changed";
    }
    EXPECT_EQ(IntegrityCheck(vaultPath), QLatin1String("ok"));
    for (const QString& name : FolderEntries(folder)) {
        struct stat st {};
        ::stat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &st);
        // Masking with 0077 keeps the group and other permission bits: 0600 gives 0 and passes,
        // 0644 gives 044 and fails.
        EXPECT_EQ(st.st_mode & 0077, 0u) << name.toStdString() << " is readable by others";
    }
    return old;
}

bool KillRestoreAfterRename(const QString& vaultPath, const QString& backup,
                            const QByteArray& newVault) {
    const QByteArray oldVault = FileBytes(vaultPath);
    const QString folder = QFileInfo(vaultPath).absolutePath();
    // A rename over the vault gives its path a new inode, which is how the poll sees the restored
    // file take the name. A failing stat yields 0.
    const auto inode = [&] {
        struct stat st {};
        ::stat(QFile::encodeName(vaultPath).constData(), &st);
        return st.st_ino;
    };
    const ino_t before = inode();
    bool landed = false;
    {
        ChildProcess child(HelperProgram(), {QStringLiteral("restore"), vaultPath, backup},
                           {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
        EXPECT_TRUE(child.started());
        // Polled every 20 ms, short enough to catch the gap between the rename and the child's
        // end.
        PollUntil([&] { return !child.running() || inode() != before; }, kStartTimeoutMs, 20);
        // Only a child still running when the inode changed counts as a kill that landed after the
        // rename.
        landed = child.running();
        child.kill();
    }
    EXPECT_TRUE(FileBytes(vaultPath) == newVault) << "the restored vault is not the backup's";
    EXPECT_EQ(IntegrityCheck(vaultPath), QLatin1String("ok"));
    const QString kept = tessel::KeptVaultPath(vaultPath);
    EXPECT_TRUE(FileBytes(kept) == oldVault) << "the replaced vault was not kept whole";
    const QStringList expected = {QFileInfo(vaultPath).fileName(), QFileInfo(kept).fileName()};
    // Exactly the vault and its kept copy may remain in the folder, with no temporary files.
    EXPECT_EQ(FolderEntries(folder), expected);
    for (const QString& name : FolderEntries(folder)) {
        struct stat st {};
        ::stat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &st);
        EXPECT_EQ(st.st_mode & 0077, 0u) << name.toStdString() << " is readable by others";
    }
    return landed;
}

} // namespace faults
