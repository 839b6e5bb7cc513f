#pragma once

#include <QByteArray>
#include <QString>

// Processes killed (SIGKILL) in the middle of their work, and what must hold afterwards. The
// checks report through GoogleTest.
namespace faults {

// When to kill, watched from outside so that the watching holds nothing up: while the
// favourites are being marked, once files in this many of their folders have been rewritten;
// during the import proper, once the vault file has grown by this many bytes (or, since an
// import is one transaction, once its journal exists).
struct KillPoint {
    int markedFolders = -1;
    qint64 grownBytes = -1;
    // During the import's one transaction: once the vault's rollback journal exists.
    bool inTransaction = false;
};

struct KilledImport {
    bool killedWhileWorking = false; // the import had not ended by itself
    int items = 0;                   // items in the vault afterwards
    int marked = 0;                  // favourite files that carry the program's section
};

// Imports every favourite under favoritesFolder (made by MakeFavorites with `count` files) "To
// Root" into the vault in a child process and kills it at `when`. Then checks: the vault opens
// and passes the integrity check; every item is one of the favourites, whole, at most once, in
// a group that exists; every group's parent exists; every favourite file is either as it was or
// as it was plus the program's section; and the vault still takes a new item.
KilledImport KillImport(const QString& vaultPath, const QString& favoritesFolder, int count,
                        KillPoint when);

// Restores `backup` (a backup of a vault whose bytes are newVault) over the vault in a child
// process and kills it once `killAtBytes` bytes of the restored file have been written. Then
// checks: the vault is either exactly as it was or exactly newVault, it opens and passes the
// integrity check, and nothing readable by others was left beside it. Returns true when the old
// vault was left (the kill came before the restore could finish).
bool KillRestore(const QString& vaultPath, const QString& backup, const QByteArray& newVault,
                 qint64 killAtBytes);

// Restores `backup` (of a vault whose bytes are newVault) over the vault in a child process and
// kills it as soon as the restored file has taken the vault's name. Then checks: the vault is
// exactly newVault and sound, the replaced vault is kept beside it owner-only and whole, and
// nothing else was left. Returns true when the kill came while the child still ran.
bool KillRestoreAfterRename(const QString& vaultPath, const QString& backup,
                            const QByteArray& newVault);

} // namespace faults
