// The folder the game writes to, as one running copy holds it: a second start against the same
// folder finds it held, asks the running copy to come to the front and ends, so two copies never
// write over each other's saves. Linux: a lock on a file in the folder, which the system lets go
// when the process ends; Windows: a named mutex per folder.
#pragma once

#include <string>

namespace platform {

enum class FolderClaim {
  Held,           // this process holds the folder until it ends
  HeldByAnother,  // another running copy holds it
  NotLockable,    // the folder allows no lock (no lock file can be opened): play unguarded
};
// Claims `folder` (ending in kSeparator). Opens or creates the lock file without writing to
// it, so that a second start changes no byte and no time of anything there. A claim replaces
// the process's earlier one.
FolderClaim ClaimDataFolder(const std::string& folder);
void ReleaseDataFolder();

// After HeldByAnother: asks the copy that holds the folder to bring its window to the front
// (Linux: a signal it answers in its frame loop; Windows: its window raised from here).
void AskHolderToComeForward();
// In the copy that holds the folder: true once for each such request since the last call.
bool ComeForwardRequested();

// Whether this user may create files in `folder`.
bool FolderWritable(const std::string& folder);

}  // namespace platform
