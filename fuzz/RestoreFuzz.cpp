// Any bytes as the file to restore from. The first byte chooses how the rest is used:
//   even: the rest is the whole file, as a user might pick any file;
//   odd:  the rest follows a correct header, whose length and CRC are those of what zlib itself
//         makes of the rest, so that the stream's own faults are reached past the header check.
// Whatever the input, a restore either gives exactly what zlib makes of a complete stream (and
// only when the file ends where the stream ends), or fails and leaves the vault as it was with
// nothing beside it.
#include "app/tools/BackupFormat.h"
#include "fuzz/FuzzScratch.h"

#include <QtEndian>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct Inflated {
    bool complete = false; // the stream ended, and exactly at the end of the input
    QByteArray bytes;
};

// zlib's own reading of a stream, as the reference.
Inflated reference(const QByteArray& stream) {
    Inflated r;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        std::abort();
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    zs.avail_in = uInt(stream.size());
    unsigned char out[16384];
    int rc = Z_OK;
    do {
        zs.next_out = out;
        zs.avail_out = sizeof out;
        rc = inflate(&zs, Z_NO_FLUSH);
        r.bytes.append(reinterpret_cast<const char*>(out), qsizetype(sizeof out - zs.avail_out));
    } while (rc == Z_OK && (zs.avail_in > 0 || zs.avail_out == 0));
    r.complete = rc == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    return r;
}

QByteArray header(const QByteArray& content) {
    QByteArray h(24, '\0');
    std::memcpy(h.data(), "TSLBKUP", 8);
    h[8] = 1;
    qToBigEndian<quint64>(quint64(content.size()), h.data() + 12);
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()),
                                        uInt(content.size()))),
                          h.data() + 20);
    return h;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const bool withHeader = data[0] & 1;
    Inflated expected;
    QByteArray file = rest;
    if (withHeader) {
        expected = reference(rest);
        file = header(expected.bytes) + rest;
    }

    const QString backup = ScratchFile(QStringLiteral("in.OVK"));
    const QString vault = ScratchFile(QStringLiteral("data.ovk"));
    const QByteArray oldVault = "the vault as it was";
    WriteScratch(backup, file);
    WriteScratch(vault, oldVault);
    const QStringList entries = QDir(FuzzScratch().path()).entryList(QDir::Files | QDir::Hidden);

    int lastPercent = -1;
    const int status = tessel::DecompFile(vault, backup, [&](int percent) {
        if (percent < lastPercent || percent < 0 || percent > 100)
            std::abort();
        lastPercent = percent;
    });
    const QByteArray now = ReadScratch(vault);
    if (status == tessel::kBackupOk) {
        // Without the header made here, a success needs the right length and CRC by chance;
        // then what came out is still what zlib reads.
        const Inflated read = withHeader ? expected : reference(file.mid(24));
        if (!read.complete || now != read.bytes)
            std::abort();
    } else {
        if (withHeader && expected.complete)
            std::abort(); // a sound backup was refused
        if (now != oldVault)
            std::abort();
    }
    if (QDir(FuzzScratch().path()).entryList(QDir::Files | QDir::Hidden) != entries)
        std::abort(); // something was left beside the vault
    return 0;
}
