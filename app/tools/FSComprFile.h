#pragma once

#include "BackupFormat.h"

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

private:
    bool checkFileNames();
    void report(int percent);

    qint16 resultStatus_ = 0;
    qint16 value_ = 0;
};

} // namespace tessel
