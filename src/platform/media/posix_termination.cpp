// Linux side of the termination requests: SIGTERM and SIGINT.
#include <signal.h>

#include <csignal>

#include "platform/sdl_internal.h"
#include "platform/termination.h"

namespace platform {
namespace {

volatile std::sig_atomic_t g_terminate = 0;

void OnTerminate(int) { g_terminate = 1; }

}  // namespace

void InstallTerminationHandler() {
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  // SDL would turn these into its own quit event; we handle them ourselves.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

bool TerminationRequested() { return g_terminate != 0; }
void ResetTerminationRequest() { g_terminate = 0; }

}  // namespace platform
