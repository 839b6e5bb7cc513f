#include "BackupFormat.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <sys/stat.h>
#include <zlib.h>

#include <array>
#include <cstring>

static_assert(tessel::kBackupMemLevel == MAX_MEM_LEVEL);

namespace tessel {

namespace {

constexpr char kMark[8] = {'T', 'S', 'L', 'B', 'K', 'U', 'P', '\0'};
constexpr quint8 kVersion = 1;
constexpr int kHeaderSize = 24;
constexpr qint64 kChunk = 64 * 1024;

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

// Opens the output through a temporary file beside it; secrets never get wider rights than the
// owner's, whatever the umask or an older file had.
bool openPrivate(QSaveFile& out) {
    if (!out.open(QIODevice::WriteOnly))
        return false;
    return ::fchmod(out.handle(), 0600) == 0;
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
    QSaveFile out(outputFile);
    if (!openPrivate(out))
        return kBackupFileError;
    // The header's length and CRC are known only at the end; reserve its place first.
    if (out.write(QByteArray(kHeaderSize, '\0')) != kHeaderSize)
        return kBackupFileError;

    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, MAX_WBITS, kBackupMemLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return kBackupOutOfMemory;
    Header header;
    header.crc = crc32(0, nullptr, 0);
    Progress shown(progress, in.size());
    shown.at(0);
    std::array<unsigned char, kChunk> outBuf;
    int status = kBackupOk;
    bool finished = false;
    while (!finished && status == kBackupOk) {
        const QByteArray chunk = in.read(kChunk);
        if (in.error() != QFileDevice::NoError) {
            status = kBackupFileError;
            break;
        }
        header.length += quint64(chunk.size());
        header.crc = crc32(header.crc, reinterpret_cast<const Bytef*>(chunk.constData()),
                           uInt(chunk.size()));
        const int flush = in.atEnd() || chunk.isEmpty() ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
        zs.avail_in = uInt(chunk.size());
        do {
            zs.next_out = outBuf.data();
            zs.avail_out = uInt(outBuf.size());
            const int rc = deflate(&zs, flush);
            if (rc == Z_STREAM_ERROR) {
                status = kBackupOutOfMemory;
                break;
            }
            const qint64 produced = qint64(outBuf.size() - zs.avail_out);
            if (out.write(reinterpret_cast<const char*>(outBuf.data()), produced) != produced) {
                status = kBackupFileError;
                break;
            }
            finished = rc == Z_STREAM_END;
        } while (zs.avail_out == 0 || (flush == Z_FINISH && !finished));
        shown.at(in.pos());
    }
    deflateEnd(&zs);
    if (status != kBackupOk)
        return status;
    if (!out.seek(0) || out.write(encodeHeader(header)) != kHeaderSize || !out.commit())
        return kBackupFileError;
    return kBackupOk;
}

int DecompFile(const QString& outputFile, const QString& inputFile,
               const ProgressCallback& progress) {
    if (SameFile(outputFile, inputFile))
        return kBackupSameFile;
    QFile in(inputFile);
    if (!in.open(QIODevice::ReadOnly))
        return kBackupFileError;
    Header header;
    if (!decodeHeader(in.read(kHeaderSize), header))
        return kBackupNotABackup;
    QSaveFile out(outputFile);
    if (!openPrivate(out))
        return kBackupFileError;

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
            crc = crc32(crc, outBuf.data(), uInt(produced));
            if (length > header.length) { // more than the header promised
                status = kBackupNotABackup;
                break;
            }
            if (out.write(reinterpret_cast<const char*>(outBuf.data()), produced) != produced) {
                status = kBackupFileError;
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
    if (status != kBackupOk) {
        out.cancelWriting();
        return status;
    }
    return out.commit() ? kBackupOk : kBackupFileError;
}

} // namespace tessel
