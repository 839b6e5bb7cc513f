#pragma once

#include "tests/faults/FaultFixtures.h"

#include <QString>

namespace faults {

// Takes `backups` backups of a vault, each through the backup command in a process of its own,
// while another process (faults_helper's `writer` command: write, window-write or
// library-write) saves item after item into it. Each backup must restore to a vault that
// passes the integrity check and holds every item committed before the backup began, whole,
// and the writer must have saved items meanwhile. Prints how many restored whole.
void ExpectBackupsWhileWriting(const QString& writer, int backups);

// Restores backup over the vault at vaultPath as the restore command does; false (and a test
// failure) when the restore refused it.
bool RestoreInto(const QString& vaultPath, const QString& backup);

// The same items, field by field, in the same order.
void ExpectSameItems(const QList<StoredItem>& got, const QList<StoredItem>& want);

} // namespace faults
