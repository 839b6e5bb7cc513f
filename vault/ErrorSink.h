#pragma once

#include "vault/VaultError.h"

namespace vault {

// Where a write that reports its own failure tells it; the caller learns only that the write
// failed. A failure is all the store ever has to say: how it is shown is the caller's affair.
class ErrorSink {
public:
    virtual ~ErrorSink() = default;

    virtual void failure(const VaultError& error) = 0;
};

} // namespace vault
