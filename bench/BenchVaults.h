#pragma once

#include <QString>

namespace bench {

// The generated vaults the benchmarks share, written once per run into a temporary folder:
// 1,000 items in 100 groups, 10,000 in 1,000, 30,000 in 3,000, nested up to 6 deep.
const QString& BenchVault(int items);

} // namespace bench
