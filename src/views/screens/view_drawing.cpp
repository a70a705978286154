/*
 * Draws the menu and dialog screens back to front: the background and logo, then the panel, then
 * the buttons, with later sprites covering earlier ones. Sprites are looked up by number and
 * placed from the positions kept in Game, which is read-only here, so views have to be built
 * before their screen is drawn. The start dialog differs in lying over the browser instead of the
 * menu scene.
 */
#include "screens/view_drawing.h"

#include "assets/assets.h"
#include "screens/browser_view.h"
#include "platform/screen.h"
#include "screens/settings_view.h"
#include "shell/game.h"

namespace {

using platform::Blend;

// A number without a sprite draws nothing, so an image that did not load leaves a gap while the
// rest of the screen still appears.
void Show(const Game& game, int number, int x, int y, Blend blend) {
  if (platform::Sprite* sprite = AssetSprite(game, number))
    platform::ScreenDisplaySprite(*sprite, x, y, blend);
}

void ShowPanel(const Game& game, int number, PanelPlace place, Blend blend) {
  Show(game, number, place.X, place.Y, blend);
}

void ShowMenuScene(const Game& game) {
  Show(game, BackgroundSprite, 0, 0, Blend::Opaque);
  Show(game, LogoSprite, game.Layout.LogoX, game.Layout.LogoY, Blend::Alpha);
}

void ShowMainMenu(const Game& game, Blend panelBlend) {
  ShowMenuScene(game);
  ShowPanel(game, MainMenuPanelSprite, game.Views.MainMenuPanel, panelBlend);
  DrawButtonEntries(game, game.Views.MainMenu);
}

void ShowPanelScreen(const Game& game, int panel, PanelPlace place, Blend panelBlend,
                     const ButtonTable& buttons) {
  ShowMenuScene(game);
  ShowPanel(game, panel, place, panelBlend);
  DrawButtonEntries(game, buttons);
}

}  // namespace

// Entry 0 is never drawn: the buttons are numbered from 1, and the count itself is the last index.
void DrawButtonEntries(const Game& game, const ButtonTable& table) {
  for (int n = 1; n <= ButtonCount(table); ++n) {
    const ButtonEntry& e = table.Entries[n];
    Show(game, e.Sprite, e.X, e.Y, Blend::Opaque);
  }
}

void DrawSplash(const Game& game, DrawState&) { Show(game, SplashSprite, 0, 0, Blend::Opaque); }

void DrawSplashSlide(const Game& game, DrawState&) {
  // The panel's black corners key out while the splash slides away.
  ShowMainMenu(game, Blend::Alpha);
  // Drawn last to lie over the menu; at offset 0 it sits exactly where DrawSplash puts it.
  Show(game, SplashSprite, 0, game.Ui.SplashOffset, Blend::Opaque);
}

void DrawMainMenu(const Game& game, DrawState&) { ShowMainMenu(game, Blend::Opaque); }

void DrawHelpScreen(const Game& game, DrawState&) {
  const Views& views = game.Views;
  ShowPanelScreen(game, HelpPanelSprite, views.HelpPanel, Blend::Opaque, views.Help);
}

void DrawCreditsScreen(const Game& game, DrawState&) {
  const Views& views = game.Views;
  ShowPanelScreen(game, CreditsPanelSprite, views.CreditsPanel, Blend::Opaque, views.Credits);
}

void DrawSettingsScreen(const Game& game, DrawState&) {
  ShowMenuScene(game);
  ShowPanel(game, SettingsPanelSprite, game.Views.SettingsPanel, Blend::Opaque);
  DrawSettingsEntries(game);
}

void DrawQuitDialog(const Game& game, DrawState&) {
  const Views& views = game.Views;
  ShowPanelScreen(game, QuitPanelSprite, views.QuitPanel, Blend::Alpha, views.Quit);
}

void DrawStartDialog(const Game& game, DrawState& draw) {
  const Views& views = game.Views;
  DrawBrowser(game, draw);
  // The shadow goes between browser and panel, so it blends over the browser but not over the
  // dialog.
  Show(game, ShadowSprite, 0, 0, Blend::Alpha);
  ShowPanel(game, StartPanelSprite, views.StartPanel, Blend::Opaque);
  DrawButtonEntries(game, views.Start);
}

void DrawPointer(const Game& game, int x, int y) {
  Show(game, PointerSprite, x, y, Blend::Alpha);
}
