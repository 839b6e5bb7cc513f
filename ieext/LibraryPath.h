#pragma once

#include <QString>

namespace orvik {

// The absolute path of the loaded libOrvik.so (or of the program this code is linked into),
// found from the address of this code, not from the caller's working folder.
QString LibraryPath();
QString LibraryFolder();

} // namespace orvik
