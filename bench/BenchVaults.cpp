/*
 * Generates one benchmark vault per item count the first time that count is asked for and caches
 * its path; the temporary directory lasts for the whole process.
 */
#include "bench/BenchVaults.h"

#include "bench/VaultGenerator.h"

#include <QTemporaryDir>

#include <map>

namespace bench {

const QString& BenchVault(int items) {
    static QTemporaryDir dir;
    static std::map<int, QString> paths;
    auto it = paths.find(items);
    if (it != paths.end())
        return it->second;
    const QString path = dir.path() + QStringLiteral("/vault-%1.ovk").arg(items);
    VaultShape shape;
    shape.items = items;
    // One group per ten items, so 1000 items give 100 groups and fewer than 10 items give none.
    shape.groups = items / 10;
    shape.maxDepth = 6;
    GenerateVault(path, shape);
    return paths.emplace(items, path).first->second;
}

} // namespace bench
