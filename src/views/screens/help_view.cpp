/*
 * Builds the help panel and its Back button, and shows them. BuildTextPanel gives the panel's
 * place and height, which FillBackTable then takes, so that order must stay.
 */
#include "screens/help_view.h"

#include "screens/panels.h"
#include "shell/game.h"

void BuildHelpView(Game& game) {
  ScreenView& view = ViewOf(game.Views, Screen::HelpScreen);
  int height = 0;
  BuildTextPanel(game, HelpPanelSprite, "tHelpTITLE", "tHelpTEXT", view.Panel, height);
  MakeButtonPair(game, HelpBackButton, HelpBackButtonActive, "tHelpBACK");
  FillBackTable(game, view.Buttons, HelpBackButton, HelpBackButtonActive, view.Panel, height);
}

void DrawHelpScreen(const Game& game, DrawState&) {
  const ScreenView& view = ViewOf(game.Views, Screen::HelpScreen);
  ShowPanelScreen(game, HelpPanelSprite, view.Panel, platform::Blend::Opaque, view.Buttons);
}
