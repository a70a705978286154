/*
 * Ends the game on a failure: closes the screen, shows the message box, then sets the fatal mark.
 */
#include "shell/fatal.h"

#include "platform/system.h"
#include "display/screen_opening.h"
#include "localisation/texts.h"
#include "shell/game.h"

std::string FatalTitle(Game& game) { return "Pictaro!::" + LookUpText(game, "tErrorERROR"); }

void FatalFailure(Game& game, const std::string& message) {
  CloseGameScreen(game);
  platform::ShowMessageBox(FatalTitle(game), message);
  game.Fatal = true;
}
