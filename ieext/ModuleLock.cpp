#include "ieext/ModuleLock.h"

#include <atomic>

namespace orvik {

namespace {
std::atomic<int> objects{0};
std::atomic<int> locks{0};
} // namespace

void ModuleLock::objectCreated() {
    ++objects;
}
void ModuleLock::objectDestroyed() {
    --objects;
}
void ModuleLock::lock() {
    ++locks;
}

void ModuleLock::unlock() {
    // An unbalanced unlock must not turn the count negative and hide a later lock.
    int current = locks.load();
    while (current > 0 && !locks.compare_exchange_weak(current, current - 1)) {
    }
}

bool ModuleLock::canUnload() {
    return objects.load() == 0 && locks.load() == 0;
}
int ModuleLock::liveObjects() {
    return objects.load();
}

} // namespace orvik
