#pragma once

#include "app/tools/BackupFormat.h"

#include <QString>

namespace tessel {

// Compresses a file into a backup and back, reporting its progress and the result of the last
// operation. The window that shows the progress (zipform) listens through onProgress.
class FSComprFile {
public:
    // Set by the control itself before the library is called; the output is checked first.
    static constexpr qint16 kNoOutputFile = -1501;
    static constexpr qint16 kNoInputFile = -1500;

    QString InputFile;
    QString OutputFile;
    qint32 Level = 6;
    ProgressCallback onProgress;

    qint16 ResultStatus() const { return resultStatus_; }
    // The last percentage reported, 0 to 100; back at 0 once an operation is over.
    qint16 Value() const { return value_; }

    void Compress();
    void Decompress();
    // The same for the vault: InputFile is the vault, compressed as the engine has it
    // committed; or OutputFile is the vault, replaced only by a sound vault (RestoreVault).
    void CompressVault();
    void DecompressVault();
    // What the last DecompressVault found.
    const RestoreReport& Report() const { return report_; }

private:
    bool checkFileNames();
    void report(int percent);

    void run(const std::function<int(const ProgressCallback&)>& work);

    qint16 resultStatus_ = 0;
    RestoreReport report_;
    qint16 value_ = 0;
};

} // namespace tessel
