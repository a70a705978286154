/*
 * Builds the start dialog with the shared three-button builder and draws it over the browser,
 * which stays visible behind a shadow.
 */
#include "screens/start_dialog_view.h"

#include "screens/browser_view.h"
#include "screens/panels.h"
#include "shell/game.h"

void BuildStartDialogView(Game& game) {
  static const char* const kCaptions[3] = {"tStartCONTINUE", "tStartSTARTANEW", "tStartBACK"};
  ScreenView& view = ViewOf(game.Views, Screen::StartDialog);
  // ContinueButton is the first of six consecutive sprite numbers, paired off in the captions'
  // order.
  BuildThreeButtonDialog(game, StartPanelSprite, "tStartTITLE", ContinueButton, kCaptions,
                         view.Panel, view.Buttons);
}

void DrawStartDialog(const Game& game, DrawState& draw) {
  const ScreenView& view = ViewOf(game.Views, Screen::StartDialog);
  DrawBrowser(game, draw);
  // The shadow must follow the browser and precede the panel, so that it covers the browser alone.
  ShowSprite(game, ShadowSprite, 0, 0, platform::Blend::Alpha);
  ShowSprite(game, StartPanelSprite, view.Panel.X, view.Panel.Y, platform::Blend::Opaque);
  DrawButtonEntries(game, view.Buttons);
}
