#pragma once

#include <QString>

namespace tessel {

// Where the single-instance locks of one user live: a folder that this user alone owns and can
// enter, so that no one else can plant a lock, a link or a socket there. Candidates in turn:
//  1. $XDG_RUNTIME_DIR, when it is such a folder;
//  2. tessel-<uid> in the temporary folder, created 0700 if missing, then checked;
//  3. tessel-locks in the user's cache folder ($XDG_CACHE_HOME, default ~/.cache), likewise.
// A folder already there is used only if it is a real folder (no link), owned by this user,
// with no rights for group or others.
struct LockFolderChoice {
    QString folder; // empty when no candidate is private
    QString error;  // then: why, naming the folders
};

struct LockFolderCandidates {
    QString runtimeFolder; // $XDG_RUNTIME_DIR, may be empty
    QString tempFolder;
    QString cacheFolder; // may be empty
};

LockFolderChoice ChooseLockFolder(const LockFolderCandidates& candidates);

// The candidates of this process's environment.
LockFolderCandidates EnvironmentLockFolders();

// True when path is a folder (not a link) owned by this user that group and others cannot use.
bool IsPrivateFolder(const QString& path);

} // namespace tessel
