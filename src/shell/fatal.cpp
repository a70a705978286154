/*
 * Ends the game on an unrecoverable error: the screen closes first, the message box follows, then
 * Fatal is set.
 */
#include "shell/fatal.h"

#include "platform/system.h"
#include "shell/frame_loop.h"
#include "shell/game.h"

std::string FatalTitle(Game& game) { return "Pictaro!::" + LookUpText(game, "tErrorERROR"); }

void FatalFailure(Game& game, const std::string& message) {
  CloseScreenForFatal(game);
  platform::ShowMessageBox(FatalTitle(game), message);
  game.Fatal = true;
}
