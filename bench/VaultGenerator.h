#pragma once

#include <QString>

namespace vault {
class Connection;
}

namespace bench {

struct VaultShape {
    int groups = 100;
    int items = 1000;
    int maxDepth = 6; // root groups are depth 1
    quint32 seed = 1;
};

// Writes `shape` into the fresh or existing vault at path in one transaction: groups nested up
// to maxDepth, items spread over the groups, fields of realistic lengths, stored as the program
// stores them (scrambled).
void GenerateVault(const QString& path, const VaultShape& shape);
void GenerateInto(vault::Connection& db, const VaultShape& shape);

} // namespace bench
