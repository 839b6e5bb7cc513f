#pragma once

#include <cstddef>
#include <memory>

namespace vault {

// A key of a fixed size in memory that libsodium guards: locked against swapping, fenced by
// guard pages, and made inaccessible whenever it is not being used. Every copy of a handle
// shares one key; wipe() clears it for all of them (the log-off), and the last handle frees it.
class GuardedKey {
    struct Memory;
    struct Access {
        Access(const GuardedKey& key, bool write);
        ~Access();
        Access(const Access&) = delete;
        Access& operator=(const Access&) = delete;
        Memory* memory;
        void* bytes;
    };

public:
    // A fresh random key of `size` bytes.
    static GuardedKey Random(size_t size);
    // `size` bytes for the caller to fill through fill().
    static GuardedKey Blank(size_t size);

    GuardedKey() = default;

    bool valid() const;
    size_t size() const;
    // Runs use with the key readable; the key is locked again afterwards. False (use not run)
    // once the key is wiped.
    template <typename Use> bool with(Use&& use) const {
        Access access(*this, false);
        if (!access.bytes)
            return false;
        use(static_cast<const unsigned char*>(access.bytes));
        return true;
    }
    template <typename Fill> void fill(Fill&& fill) {
        Access access(*this, true);
        if (access.bytes)
            fill(static_cast<unsigned char*>(access.bytes));
    }
    // Clears the key for every handle; later uses fail.
    void wipe();

    // Keeps the key readable for its lifetime, so that many uses in a row (a walk over every
    // item) do not each pay two system calls.
    class Reading {
    public:
        explicit Reading(const GuardedKey& key) : access_(key, false) {}

    private:
        Access access_;
    };

private:
    std::shared_ptr<Memory> memory_;
};

} // namespace vault
