/*
 * Builds the menu's panel and button table into its screen view, then shows them over the shadowed
 * board.
 */
#include "screens/in_game_menu_view.h"

#include "assets/assets.h"
#include "puzzle/board_view.h"
#include "screens/panels.h"
#include "shell/game.h"

void BuildInGameMenuView(Game& game) {
  // In the order of the buttons from ResumeButton on, so a caption moved here would land on
  // another button.
  static const char* const kCaptions[3] = {"tInGameRESUME", "tInGameRESTART", "tInGameQUIT"};
  ScreenView& view = ViewOf(game.Views, Screen::InGameMenu);
  BuildThreeButtonDialog(game, InGamePanelSprite, "tInGameTITLE", ResumeButton, kCaptions,
                         view.Panel, view.Buttons);
}

void DrawInGameMenu(const Game& game, DrawState& draw) {
  const ScreenView& view = ViewOf(game.Views, Screen::InGameMenu);
  DrawDialogOverBoard(game, draw, AssetSprite(game, InGamePanelSprite), view.Panel,
                      view.Buttons);
}
