// A disk that fills during export, backup and restore, made by capping the size of every file
// the working process may write (RLIMIT_FSIZE): the user is told, nothing half-written is left,
// and the vault stays exactly as it was.
#include "DiskFull.h"
#include "FaultFixtures.h"

#include <gtest/gtest.h>

using namespace faults;

TEST_F(DiskFull, ExportBackupAndRestoreFailCleanlyWhenTheDiskFills) {
    const StarvedRun cases[] = {
        {"export", 16 * 1024}, {"export", 0},           {"backup", 64 * 1024},
        {"backup", 0},         {"restore", 128 * 1024}, {"restore", 0},
    };
    for (const StarvedRun& run : cases)
        ExpectCleanFailure(run);
}

TEST_F(DiskFull, AnOlderOutputFileSurvivesAFailedExportOrBackup) {
    for (const char* command : {"export", "backup"}) {
        WriteBytes(Target(command), "the older file\n");
        ExpectCleanFailure({command, 8 * 1024});
    }
}
