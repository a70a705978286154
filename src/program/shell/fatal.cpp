#include "shell/fatal.h"

#include "display/screen_opening.h"
#include "localisation/texts.h"
#include "platform/system.h"
#include "shell/game.h"

std::string FatalTitle(const Game& game) {
  return "Pictaro!::" + MessageText(game, "tErrorERROR");
}

void ReportFatalFailure(Game& game) {
  CloseGameScreen(game);
  platform::ShowMessageBox(FatalTitle(game), game.FailureMessage);
  game.Fatal = true;
}
