#include "screens/in_game_menu_view.h"

#include "assets/assets.h"
#include "puzzle/board_view.h"
#include "screens/panels.h"
#include "shell/game.h"

void BuildInGameMenuView(Game& game) {
  static const char* const kCaptions[3] = {"tInGameRESUME", "tInGameRESTART", "tInGameQUIT"};
  BuildThreeButtonDialog(game, InGamePanelSprite, "tInGameTITLE", ResumeButton, kCaptions,
                         game.Views.InGamePanel, game.Views.InGame);
}

void DrawInGameMenu(const Game& game, DrawState& draw) {
  DrawDialogOverBoard(game, draw, AssetSprite(game, InGamePanelSprite), game.Views.InGamePanel,
                      game.Views.InGame);
}
