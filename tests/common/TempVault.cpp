/*
 * Creates a vault at data/data.ovk in the temporary folder; open() connects to it anew.
 */
#include "tests/common/TempVault.h"

#include "vault/VaultFile.h"

TempVault::TempVault() : path_(dir_.path() + QStringLiteral("/data/data.ovk")) {
    vault::CreateVault(path_);
}

vault::Connection TempVault::open() const {
    return vault::Connection::open(path_);
}
