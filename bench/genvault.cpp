// tessel-genvault FILE GROUPS ITEMS [MAXDEPTH] [SEED]: writes a vault of generated groups and
// items (master password "468") for benchmarks and trials at scale.
#include "bench/VaultGenerator.h"
#include "vault/VaultError.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FILE GROUPS ITEMS [MAXDEPTH] [SEED]\n", argv[0]);
        return 2;
    }
    bench::VaultShape shape;
    shape.groups = std::atoi(argv[2]);
    shape.items = std::atoi(argv[3]);
    if (argc > 4)
        shape.maxDepth = std::atoi(argv[4]);
    if (argc > 5)
        shape.seed = quint32(std::strtoul(argv[5], nullptr, 10));
    try {
        bench::GenerateVault(QString::fromLocal8Bit(argv[1]), shape);
    } catch (const vault::VaultError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
