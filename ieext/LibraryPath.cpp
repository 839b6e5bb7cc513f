/*
 * Finds the loaded binary from the address of LibraryPath itself through dladdr, and gives an
 * empty text when that lookup fails.
 */
#include "ieext/LibraryPath.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace orvik {

QString LibraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryPath), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

QString LibraryFolder() {
    return QFileInfo(LibraryPath()).absolutePath();
}

} // namespace orvik
