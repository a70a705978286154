#include "shell/frame_loop.h"

#include "platform/system.h"
#include "shell/game.h"

bool StartUpScreenAndContent(Game& game) { return true; }

void RunFrameLoop(Game& game) {
  // Until the screen exists the loop only waits for a termination request.
  while (!game.QuitRequested) {
    if (platform::TerminationRequested()) game.QuitRequested = true;
    platform::SleepMilliseconds(16);
  }
}

void SaveAllProgress(Game& game) {}
void ReleaseScreenAndContent(Game& game) {}
void CloseScreenForFatal(Game& game) {}
