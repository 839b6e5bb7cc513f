#pragma once

#include <QString>

namespace tessel {

// The vault the program is to use, checked before any window opens.
struct VaultStartup {
    bool firstStart = false; // the file did not exist and a fresh vault was made
    QString error;           // why the program cannot go on, naming the file; empty when it can
};

// Creates a fresh vault when the file does not exist; opens the file once to prove it is a
// vault this program can read and write. A file that exists is never replaced or changed here.
VaultStartup PrepareVault(const QString& path);

} // namespace tessel
