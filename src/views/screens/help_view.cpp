#include "screens/help_view.h"

#include "screens/panels.h"
#include "shell/game.h"

void BuildHelpView(Game& game) {
  int height = 0;
  BuildTextPanel(game, HelpPanelSprite, "tHelpTITLE", "tHelpTEXT", game.Views.HelpPanel, height);
  MakeButtonPair(game, HelpBackButton, HelpBackButtonActive, "tHelpBACK");
  FillBackTable(game, game.Views.Help, HelpBackButton, HelpBackButtonActive, game.Views.HelpPanel,
                height);
}

void DrawHelpScreen(const Game& game, DrawState&) {
  const Views& views = game.Views;
  ShowPanelScreen(game, HelpPanelSprite, views.HelpPanel, platform::Blend::Opaque, views.Help);
}
