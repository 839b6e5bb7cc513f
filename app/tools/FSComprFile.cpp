/*
 * Wraps the four backup library calls so that each one checks the file names, reports progress
 * through onProgress and keeps the call's result as a 16-bit status; each public method passes run
 * a lambda that forwards the current member values.
 */
#include "app/tools/FSComprFile.h"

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
    // Out-of-range percentages are clamped: 130 is stored and sent as 100, -5 as 0.
    value_ = qint16(qBound(0, percent, 100));
    if (onProgress)
        onProgress(value_);
}

void FSComprFile::run(const std::function<int(const ProgressCallback&)>& work) {
    if (!checkFileNames())
        return;
    report(0);
    resultStatus_ = qint16(work([this](int p) { report(p); }) & 0xffff);
    report(0);
}

void FSComprFile::Compress() {
    run([this](const ProgressCallback& p) { return CompFile(OutputFile, InputFile, Level, p); });
}

void FSComprFile::Decompress() {
    run([this](const ProgressCallback& p) { return DecompFile(OutputFile, InputFile, p); });
}

void FSComprFile::CompressVault() {
    run([this](const ProgressCallback& p) { return BackupVault(OutputFile, InputFile, Level, p); });
}

void FSComprFile::DecompressVault() {
    // The report is cleared before the name check, so a call refused for a missing name leaves an
    // empty report rather than the previous one.
    report_ = {};
    run([this](const ProgressCallback& p) {
        return RestoreVault(OutputFile, InputFile, p, &report_);
    });
}

} // namespace tessel
