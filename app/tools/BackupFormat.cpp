#include "app/tools/BackupFormat.h"

#include "vault/PrivateOutput.h"
#include "vault/VaultFile.h"
#include "vault/VaultSnapshot.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>

static_assert(tessel::kBackupMemLevel == MAX_MEM_LEVEL);

namespace tessel {

namespace {

constexpr char kMark[8] = {'T', 'S', 'L', 'B', 'K', 'U', 'P', '\0'};
constexpr quint8 kVersion = 1;
constexpr int kHeaderSize = 24;
constexpr qint64 kChunk = 64 * 1024;
// Deflate never packs more than 1032 bytes into one: a header claiming more than that for its
// stream lies.
constexpr quint64 kMostDeflateRatio = 1032;
const QString kKeptSuffix = QStringLiteral(".before-restore");

struct Header {
    quint64 length = 0;
    quint32 crc = 0;
};

QByteArray encodeHeader(const Header& h) {
    QByteArray bytes(kHeaderSize, '\0');
    std::memcpy(bytes.data(), kMark, sizeof kMark);
    bytes[8] = char(kVersion);
    qToBigEndian<quint64>(h.length, bytes.data() + 12);
    qToBigEndian<quint32>(h.crc, bytes.data() + 20);
    return bytes;
}

bool decodeHeader(const QByteArray& bytes, Header& h) {
    if (bytes.size() != kHeaderSize || std::memcmp(bytes.constData(), kMark, sizeof kMark) != 0 ||
        quint8(bytes[8]) != kVersion || bytes[9] != 0 || bytes[10] != 0 || bytes[11] != 0)
        return false;
    h.length = qFromBigEndian<quint64>(bytes.constData() + 12);
    h.crc = qFromBigEndian<quint32>(bytes.constData() + 20);
    return true;
}

class Progress {
public:
    Progress(const ProgressCallback& callback, qint64 total) : callback_(callback), total_(total) {}
    void at(qint64 done) {
        const int percent = total_ > 0 ? int(done * 100 / total_) : 100;
        if (callback_ && percent != last_) {
            last_ = percent;
            callback_(percent);
        }
    }

private:
    const ProgressCallback& callback_;
    qint64 total_;
    int last_ = -1;
};

int zlibStatus(int rc) {
    return rc == Z_MEM_ERROR ? kBackupOutOfMemory : kBackupNotABackup;
}

int openStatus(const vault::PrivateOutput& out) {
    return out.targetIsLink() ? kBackupTargetIsLink : kBackupFileError;
}

int writeStatus(const vault::PrivateOutput& out) {
    return out.errorNumber() == ENOSPC ? kBackupNoSpace : kBackupFileError;
}

// Reads the next bytes of the input into buffer: the count, 0 at its end, -1 on a read error.
// Hands over the next stretch of the input: sets `data` to it and returns its length, 0 at the
// end, -1 on a read error. The stretch stays valid until the next call.
using Reader = std::function<qint64(const char** data)>;

// Writes the header and one zlib stream of everything reader gives into an opened output.
int deflateInto(vault::PrivateOutput& out, const Reader& read, qint64 total, int level,
                const ProgressCallback& progress) {
    // The header's length and CRC are known only at the end; reserve its place first.
    if (!out.write(QByteArray(kHeaderSize, '\0')))
        return writeStatus(out);
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, MAX_WBITS, kBackupMemLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return kBackupOutOfMemory;
    Header header;
    header.crc = crc32(0, nullptr, 0);
    Progress shown(progress, total);
    shown.at(0);
    std::array<unsigned char, kChunk> outBuf;
    int status = kBackupOk;
    bool finished = false;
    while (!finished && status == kBackupOk) {
        const char* data = nullptr;
        const qint64 got = read(&data);
        if (got < 0) {
            status = kBackupFileError;
            break;
        }
        const auto* in = reinterpret_cast<const Bytef*>(data);
        header.length += quint64(got);
        header.crc = crc32(header.crc, in, uInt(got));
        const int flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = const_cast<Bytef*>(in); // deflate only reads its input
        zs.avail_in = uInt(got);
        do {
            zs.next_out = outBuf.data();
            zs.avail_out = uInt(outBuf.size());
            const int rc = deflate(&zs, flush);
            if (rc == Z_STREAM_ERROR) {
                status = kBackupOutOfMemory;
                break;
            }
            const qint64 produced = qint64(outBuf.size() - zs.avail_out);
            if (!out.write(reinterpret_cast<const char*>(outBuf.data()), produced)) {
                status = writeStatus(out);
                break;
            }
            finished = rc == Z_STREAM_END;
        } while (zs.avail_out == 0 || (flush == Z_FINISH && !finished));
        shown.at(qint64(header.length));
    }
    deflateEnd(&zs);
    if (status != kBackupOk)
        return status;
    if (!out.writeAt(0, encodeHeader(header)))
        return writeStatus(out);
    return out.commit() ? kBackupOk : writeStatus(out);
}

quint64 freeSpace(const QString& folder) {
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return ~quint64(0); // unknown: the writes themselves will tell
    return quint64(fs.f_bavail) * quint64(fs.f_frsize);
}

// Opens a backup and reads its header; refuses one whose claimed length its stream could not
// hold, or that would not fit in the free space of the output's folder.
int openBackup(QFile& in, Header& header, const QString& outputFile, RestoreReport* report) {
    if (!in.open(QIODevice::ReadOnly))
        return kBackupFileError;
    if (!decodeHeader(in.read(kHeaderSize), header))
        return kBackupNotABackup;
    const quint64 stream = quint64(qMax<qint64>(in.size() - kHeaderSize, 0));
    if (header.length / kMostDeflateRatio > stream + 1)
        return kBackupNotABackup;
    const quint64 free = freeSpace(QFileInfo(outputFile).absolutePath());
    if (report) {
        report->needed = header.length;
        report->free = free;
    }
    return header.length > free ? kBackupNoSpace : kBackupOk;
}

// Decompresses the stream of an opened backup into an opened output, writing no byte beyond the
// length its header claims, and checks length and CRC at the end.
int inflateInto(vault::PrivateOutput& out, QFile& in, const Header& header,
                const ProgressCallback& progress) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return kBackupOutOfMemory;
    Progress shown(progress, in.size());
    shown.at(0);
    std::array<unsigned char, kChunk> outBuf;
    quint64 length = 0;
    quint32 crc = crc32(0, nullptr, 0);
    int status = kBackupOk;
    bool ended = false;
    while (!ended && status == kBackupOk) {
        const QByteArray chunk = in.read(kChunk);
        if (in.error() != QFileDevice::NoError) {
            status = kBackupFileError;
            break;
        }
        if (chunk.isEmpty()) { // the stream stops short of its end: a cut-off backup
            status = kBackupNotABackup;
            break;
        }
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
        zs.avail_in = uInt(chunk.size());
        do {
            zs.next_out = outBuf.data();
            zs.avail_out = uInt(outBuf.size());
            const int rc = inflate(&zs, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                status = zlibStatus(rc);
                break;
            }
            const qint64 produced = qint64(outBuf.size() - zs.avail_out);
            length += quint64(produced);
            if (length > header.length) { // more than the header promised
                status = kBackupNotABackup;
                break;
            }
            crc = crc32(crc, outBuf.data(), uInt(produced));
            if (!out.write(reinterpret_cast<const char*>(outBuf.data()), produced)) {
                status = writeStatus(out);
                break;
            }
            ended = rc == Z_STREAM_END;
            if (rc == Z_BUF_ERROR && zs.avail_in == 0)
                break;
        } while (!ended && (zs.avail_out == 0 || zs.avail_in > 0));
        shown.at(in.pos());
    }
    const bool trailing = zs.avail_in > 0 || !in.atEnd();
    inflateEnd(&zs);
    if (status == kBackupOk && (trailing || length != header.length || crc != header.crc))
        status = kBackupNotABackup;
    return status;
}

int decompress(vault::PrivateOutput& out, const QString& inputFile,
               const ProgressCallback& progress, RestoreReport* report) {
    if (SameFile(out.target(), inputFile))
        return kBackupSameFile;
    QFile in(inputFile);
    Header header;
    if (const int status = openBackup(in, header, out.target(), report); status != kBackupOk)
        return status;
    if (!out.open())
        return openStatus(out);
    if (const int status = inflateInto(out, in, header, progress); status != kBackupOk)
        return status;
    return out.finish() ? kBackupOk : writeStatus(out);
}

// The vault that the restore replaces, kept under its new name while the restored file takes
// the vault's name. A hard link keeps it without copying; where the file system has none, a
// copy. Empty when there was no vault.
QString keepReplaced(const QString& vaultPath) {
    const QString kept = KeptVaultPath(vaultPath);
    const QByteArray from = QFile::encodeName(vaultPath);
    const QByteArray to = QFile::encodeName(kept);
    ::unlink(to.constData());
    if (::link(from.constData(), to.constData()) == 0) {
        ::chmod(to.constData(), 0600);
        return kept;
    }
    if (errno == ENOENT)
        return {};
    QFile old(vaultPath);
    vault::PrivateOutput copy(kept);
    if (!old.open(QIODevice::ReadOnly) || !copy.open())
        return {};
    while (!old.atEnd()) {
        const QByteArray chunk = old.read(kChunk);
        if (chunk.isEmpty() || !copy.write(chunk))
            return {};
    }
    return copy.commit() ? kept : QString();
}

// A rollback journal or write-ahead log beside the vault belongs to the replaced file; applied
// to the restored one it would damage it.
void removeJournals(const QString& vaultPath) {
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(vaultPath + QLatin1String(suffix));
}

// Puts the checked, finished file in place of the vault. The replaced vault is opened through
// the engine first, so that a change a writer left half-done is rolled back and the kept copy
// is sound; the exclusive lock then keeps any other process from writing during the swap.
int replaceVault(vault::PrivateOutput& restored, const QString& vaultPath, RestoreReport* report) {
    vault::Connection old;
    try {
        old = vault::Connection::open(vaultPath);
        old.holdExclusive();
    } catch (const vault::VaultError&) {
        // A damaged vault, or none: it is replaced as it stands.
    }
    const QString kept = keepReplaced(vaultPath);
    if (report)
        report->keptAs = kept;
    if (!restored.commit())
        return writeStatus(restored);
    removeJournals(vaultPath);
    return kBackupOk;
}

// The file the vault's name leads to: a restore replaces that file and keeps the user's link.
QString realVaultFile(const QString& vaultPath) {
    const QString canonical = QFileInfo(vaultPath).canonicalFilePath();
    return canonical.isEmpty() ? vaultPath : canonical;
}

} // namespace

bool SameFile(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int CompFile(const QString& outputFile, const QString& inputFile, int level,
             const ProgressCallback& progress) {
    if (level < 0 || level > 9)
        return Z_STREAM_ERROR;
    if (SameFile(outputFile, inputFile))
        return kBackupSameFile;
    QFile in(inputFile);
    if (!in.open(QIODevice::ReadOnly))
        return kBackupFileError;
    vault::PrivateOutput out(outputFile);
    if (!out.open())
        return openStatus(out);
    std::array<char, kChunk> buffer;
    const Reader read = [&in, &buffer](const char** data) {
        *data = buffer.data();
        const qint64 got = in.read(buffer.data(), qint64(buffer.size()));
        return in.error() == QFileDevice::NoError ? qMax<qint64>(got, 0) : -1;
    };
    return deflateInto(out, read, in.size(), level, progress);
}

int BackupVault(const QString& outputFile, const QString& vaultPath, int level,
                const ProgressCallback& progress) {
    if (level < 0 || level > 9)
        return Z_STREAM_ERROR;
    if (SameFile(outputFile, vaultPath))
        return kBackupSameFile;
    vault::PrivateOutput out(outputFile);
    if (!out.open())
        return openStatus(out);
    QByteArray bytes;
    try {
        bytes = vault::VaultSnapshot(vaultPath).bytes();
    } catch (const vault::VaultError&) {
        return kBackupVaultUnreadable;
    }
    // The snapshot is in memory already: deflate reads it where it lies, a stretch at a time so
    // that the progress moves.
    qint64 offset = 0;
    const Reader read = [&](const char** data) {
        const qint64 n = qMin(kChunk, qint64(bytes.size()) - offset);
        *data = bytes.constData() + offset;
        offset += n;
        return n;
    };
    return deflateInto(out, read, bytes.size(), level, progress);
}

int DecompFile(const QString& outputFile, const QString& inputFile,
               const ProgressCallback& progress) {
    vault::PrivateOutput out(outputFile);
    const int status = decompress(out, inputFile, progress, nullptr);
    if (status != kBackupOk)
        return status;
    return out.commit() ? kBackupOk : writeStatus(out);
}

int RestoreVault(const QString& vaultPath, const QString& backupFile,
                 const ProgressCallback& progress, RestoreReport* report) {
    const QString target = realVaultFile(vaultPath);
    vault::PrivateOutput out(target);
    if (const int status = decompress(out, backupFile, progress, report); status != kBackupOk)
        return status;
    const QString problem = vault::VaultFileProblem(out.temporaryPath());
    if (!problem.isEmpty()) {
        if (report)
            report->problem = problem;
        return kBackupNotAVault;
    }
    return replaceVault(out, target, report);
}

QString KeptVaultPath(const QString& vaultPath) {
    return realVaultFile(vaultPath) + kKeptSuffix;
}

void DropKeptVault(const QString& vaultPath) {
    QFile::remove(KeptVaultPath(vaultPath));
}

} // namespace tessel
