#pragma once

#include "ieext/Unknown.h"

#include <utility>

namespace orvik {

// Holds one reference to an interface and releases it when it goes.
template <typename T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr& other) : p_(other.p_) {
        if (p_)
            p_->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    ~ComPtr() { reset(); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

    void reset() {
        if (T* p = std::exchange(p_, nullptr))
            p->Release();
    }
    // For a call that hands out a new reference through void**.
    void** put() {
        reset();
        return reinterpret_cast<void**>(&p_);
    }

    // Asks the object for another of its interfaces.
    template <typename U> HResult queryInterface(const Guid& iid, ComPtr<U>* out) const {
        if (!p_)
            return E_POINTER;
        return p_->QueryInterface(iid, out->put());
    }

private:
    T* p_ = nullptr;
};

} // namespace orvik
