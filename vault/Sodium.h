#pragma once

namespace vault {

// Makes libsodium ready; safe to call from any thread, any number of times. Throws VaultError
// when the library cannot start.
void EnsureSodium();

} // namespace vault
