/*
 * Keeps a key in libsodium's guarded memory, one Memory shared by every GuardedKey copy and left
 * with no access between uses. An Access opens it read-only, or read-write for fill(), and counts
 * nested openers in readers; only the last one to close locks it again. wipe() zeroes the bytes in
 * place and marks them wiped, so valid() turns false and later opens get no bytes.
 */
#include "vault/GuardedKey.h"

#include "vault/Sodium.h"

#include <sodium.h>

#include <stdexcept>

namespace vault {

struct GuardedKey::Memory {
    explicit Memory(size_t n) : size(n) {
        EnsureSodium();
        bytes = sodium_malloc(n);
        if (!bytes)
            throw std::bad_alloc();
        sodium_mprotect_noaccess(bytes);
    }
    ~Memory() { sodium_free(bytes); } // sodium_free wipes before it frees
    Memory(const Memory&) = delete;
    Memory& operator=(const Memory&) = delete;

    void* bytes = nullptr;
    size_t size = 0;
    bool wiped = false;
    int readers = 0; // nested readers open the memory once: a walk over every item would
                     // otherwise spend two system calls on each field
    bool writable = false;
};

GuardedKey GuardedKey::Blank(size_t size) {
    GuardedKey key;
    key.memory_ = std::make_shared<Memory>(size);
    return key;
}

GuardedKey GuardedKey::Random(size_t size) {
    GuardedKey key = Blank(size);
    key.fill([size](unsigned char* bytes) { randombytes_buf(bytes, size); });
    return key;
}

bool GuardedKey::valid() const {
    return memory_ && !memory_->wiped;
}

size_t GuardedKey::size() const {
    return memory_ ? memory_->size : 0;
}

void GuardedKey::wipe() {
    if (!memory_ || memory_->wiped)
        return;
    sodium_mprotect_readwrite(memory_->bytes);
    sodium_memzero(memory_->bytes, memory_->size);
    sodium_mprotect_noaccess(memory_->bytes);
    memory_->wiped = true;
}

GuardedKey::Access::Access(const GuardedKey& key, bool write)
    : memory(key.valid() ? key.memory_.get() : nullptr), bytes(nullptr) {
    if (!memory)
        return;
    // A writer opens the memory read-write even while readers hold it, and it stays read-write
    // until every opener has closed.
    if (write && !memory->writable) {
        sodium_mprotect_readwrite(memory->bytes);
        memory->writable = true;
    } else if (memory->readers == 0 && !memory->writable) {
        sodium_mprotect_readonly(memory->bytes);
    }
    ++memory->readers;
    bytes = memory->bytes;
}

GuardedKey::Access::~Access() {
    // Writers are counted in readers too, so zero means no opener is left; clearing writable lets
    // the next reader set read-only again.
    if (memory && --memory->readers == 0) {
        sodium_mprotect_noaccess(memory->bytes);
        memory->writable = false;
    }
}

} // namespace vault
