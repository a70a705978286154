// Termination requests from the system (SIGTERM/SIGINT; log-off or shutdown on Windows), which
// the frame loop reads in place of SDL's own quit event.
#pragma once

namespace platform {

void InstallTerminationHandler();
bool TerminationRequested();
void ResetTerminationRequest();  // tests

}  // namespace platform
