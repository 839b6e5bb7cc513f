#pragma once

#include <QString>

namespace bench {

// The generated vaults the benchmarks share, written once per run into a temporary folder:
// `items` items in items / 10 groups (1,000 in 100, 50,000 in 5,000), nested up to 6 deep;
// 0 gives a fresh, empty vault.
const QString& BenchVault(int items);

} // namespace bench
