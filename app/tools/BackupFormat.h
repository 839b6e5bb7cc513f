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
    kBackupNoSpace = -5,        // what the backup holds would not fit in the free space
    kBackupNotAVault = -6,      // a sound backup of something that is no sound vault
    kBackupTargetIsLink = -7,   // the output's name is a symbolic link
    kBackupVaultUnreadable = -8 // the vault to back up could not be opened
};

// What a restore found, for telling the user.
struct RestoreReport {
    QString problem;    // why what the backup holds is no sound vault
    quint64 needed = 0; // the length the backup's header claims
    quint64 free = 0;   // the free space beside the vault
    QString keptAs;     // where the replaced vault is kept, when there was one
};

// zlib's memory level for compressing: its largest hash table, the same level found in fewer
// steps.
constexpr int kBackupMemLevel = 9;

// Called with the share of the input processed so far, 0 to 100.
using ProgressCallback = std::function<void(int percent)>;

// Every output below is written through a temporary owner-only file beside it, which takes the
// output's name in one rename only when complete: a failure leaves the output exactly as it
// was. An output whose name is a symbolic link is refused (kBackupTargetIsLink), never
// written through.

// Compresses inputFile into outputFile at the given level (0-9).
int CompFile(const QString& outputFile, const QString& inputFile, int level,
             const ProgressCallback& progress);

// Compresses the vault at vaultPath into outputFile: the committed vault as the engine sees it,
// whatever other processes write meanwhile (see VaultSnapshot).
int BackupVault(const QString& outputFile, const QString& vaultPath, int level,
                const ProgressCallback& progress);

// Restores the file that was compressed into inputFile, once the backup was read to its end
// and checked. A backup whose header claims more than the free space beside the output, or
// more than its stream could hold, is refused before anything is written; the decompression
// stops as soon as it passes the length that the header claims.
int DecompFile(const QString& outputFile, const QString& inputFile,
               const ProgressCallback& progress);

// Restores a backup over the vault. The restored file must also open with the vault's key,
// pass the engine's integrity check and hold the vault's tables and columns before it takes
// the vault's place; the vault it replaces is kept as KeptVaultPath(vaultPath), owner-only.
// The report, when given, says what was found.
int RestoreVault(const QString& vaultPath, const QString& backupFile,
                 const ProgressCallback& progress, RestoreReport* report = nullptr);

// Where a restore keeps the vault it replaced until the next successful login.
QString KeptVaultPath(const QString& vaultPath);
// Removes that kept vault: called once a login has shown that the restored vault serves.
void DropKeptVault(const QString& vaultPath);

// True when both paths name one existing file (the same file reached through links included).
bool SameFile(const QString& a, const QString& b);

} // namespace tessel
