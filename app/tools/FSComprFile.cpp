#include "FSComprFile.h"

namespace tessel {

bool FSComprFile::checkFileNames() {
    if (OutputFile.trimmed().isEmpty())
        resultStatus_ = kNoOutputFile;
    else if (InputFile.trimmed().isEmpty())
        resultStatus_ = kNoInputFile;
    else
        return true;
    return false;
}

void FSComprFile::report(int percent) {
    value_ = qint16(qBound(0, percent, 100));
    if (onProgress)
        onProgress(value_);
}

void FSComprFile::Compress() {
    if (!checkFileNames())
        return;
    report(0);
    resultStatus_ =
        qint16(CompFile(OutputFile, InputFile, Level, [this](int p) { report(p); }) & 0xffff);
    report(0);
}

void FSComprFile::Decompress() {
    if (!checkFileNames())
        return;
    report(0);
    resultStatus_ =
        qint16(DecompFile(OutputFile, InputFile, [this](int p) { report(p); }) & 0xffff);
    report(0);
}

} // namespace tessel
