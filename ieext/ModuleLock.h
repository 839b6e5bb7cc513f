#pragma once

#include <QtGlobal>

namespace orvik {

// What keeps the library loaded: every live object of the library and every LockServer(true).
// DllCanUnloadNow answers from it.
class ModuleLock {
public:
    static void objectCreated();
    static void objectDestroyed();
    static void lock();
    static void unlock();
    static bool canUnload();
    static int liveObjects();
};

} // namespace orvik
