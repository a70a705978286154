#include "screens/start_dialog_view.h"

#include "screens/browser_view.h"
#include "screens/panels.h"
#include "shell/game.h"

void BuildStartDialogView(Game& game) {
  static const char* const kCaptions[3] = {"tStartCONTINUE", "tStartSTARTANEW", "tStartBACK"};
  BuildThreeButtonDialog(game, StartPanelSprite, "tStartTITLE", ContinueButton, kCaptions,
                         game.Views.StartPanel, game.Views.Start);
}

void DrawStartDialog(const Game& game, DrawState& draw) {
  const Views& views = game.Views;
  DrawBrowser(game, draw);
  ShowSprite(game, ShadowSprite, 0, 0, platform::Blend::Alpha);
  ShowSprite(game, StartPanelSprite, views.StartPanel.X, views.StartPanel.Y,
             platform::Blend::Opaque);
  DrawButtonEntries(game, views.Start);
}
