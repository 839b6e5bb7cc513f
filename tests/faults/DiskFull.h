#pragma once

#include "tests/common/TempVault.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace faults {

// One run of a command with every file it writes capped at `limit` bytes.
struct StarvedRun {
    const char* command; // export, backup or restore
    qint64 limit;
};

// A vault of a few thousand items, and a backup of a larger one to restore from; the commands
// run in faults_helper.
class DiskFull : public ::testing::Test {
protected:
    void SetUp() override;

    // The file the command writes (export, backup) or reads (restore).
    QString Target(const char* command) const;
    // The command under the cap must fail with a clear message, leave the vault byte for byte
    // as it was and sound, and leave no new file beside either: what was in place of the output
    // before stays as it was.
    void ExpectCleanFailure(const StarvedRun& run);
    // The command under the cap either succeeds in full (output complete and correct) or fails
    // as ExpectCleanFailure says. Returns true when it succeeded.
    bool ExpectWholeOrNothing(const StarvedRun& run);

    TempVault tv;
    QTemporaryDir out;
    QString bigBackup;   // a backup of a vault larger than tv's
    QByteArray bigVault; // that vault's bytes
};

} // namespace faults
