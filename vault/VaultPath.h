#pragma once

#include <QString>

namespace vault {

// The environment variable that names the vault file for both deliverables.
inline constexpr char kVaultEnvironmentVariable[] = "ORVIK_VAULT";

// Where the vault lives, the same rule for the program and the library:
//  1. an explicit path (the program's --vault option), when given;
//  2. the environment variable ORVIK_VAULT, when set and not empty;
//  3. data/data.ovk beside the program or library, when that file exists (a portable install);
//  4. orvik/data.ovk in the user's data folder ($XDG_DATA_HOME, default ~/.local/share).
QString ResolveVaultPath(const QString& explicitPath, const QString& programFolder);

// The vault a start without the option and without the variable uses (steps 3 and 4 above).
QString DefaultVaultPath(const QString& programFolder);

} // namespace vault
