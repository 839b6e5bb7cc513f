#pragma once

#include <QString>

#include <functional>

namespace tessel {

// The compressed copy of the vault. A backup file is a small header followed by one zlib stream
// of the vault file:
//   bytes 0-7    the mark "TSLBKUP" followed by a zero byte
//   byte  8      format version (1)
//   bytes 9-11   zero
//   bytes 12-19  length of the original file, unsigned, big-endian
//   bytes 20-23  CRC-32 of the original file, big-endian
// Restore accepts a file only when the mark and version fit, the stream ends where the file
// ends, and the length and CRC of what came out equal those of the header.

// Status codes, zlib's own where one fits: 0 is success.
enum BackupStatus : int {
    kBackupOk = 0,
    kBackupFileError = -1,  // a file could not be opened, read or written
    kBackupSameFile = -2,   // input and output are one file
    kBackupNotABackup = -3, // not a backup, or a damaged one
    kBackupOutOfMemory = -4,
};

// zlib's memory level for compressing: its largest hash table, the same level found in fewer
// steps.
constexpr int kBackupMemLevel = 9;

// Called with the share of the input processed so far, 0 to 100.
using ProgressCallback = std::function<void(int percent)>;

// Compresses inputFile into outputFile at the given level (0-9). The output is written through
// a temporary file beside it and appears, owner-only, only when complete; an existing output is
// replaced only then.
int CompFile(const QString& outputFile, const QString& inputFile, int level,
             const ProgressCallback& progress);

// Restores the file that was compressed into inputFile. The output is written through a
// temporary owner-only file beside it and replaces outputFile in one rename, only when the
// backup was read to its end and checked: a failure leaves outputFile exactly as it was.
int DecompFile(const QString& outputFile, const QString& inputFile,
               const ProgressCallback& progress);

// True when both paths name one existing file (the same file reached through links included).
bool SameFile(const QString& a, const QString& b);

} // namespace tessel
