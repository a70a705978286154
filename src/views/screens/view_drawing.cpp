#include "screens/view_drawing.h"

#include "assets/assets.h"
#include "screens/browser_view.h"
#include "platform/screen.h"
#include "screens/settings_view.h"
#include "shell/game.h"

namespace {

using platform::Blend;

constexpr int kMainMenuPanel = 8, kSettingsPanel = 10, kCreditsPanel = 12, kHelpPanel = 14;
constexpr int kQuitPanel = 15, kStartPanel = 19;

void Show(Game& game, int number, int x, int y, Blend blend) {
  if (platform::Sprite* sprite = AssetSprite(game, number))
    platform::ScreenDisplaySprite(*sprite, x, y, blend);
}

void ShowPanel(Game& game, int number, PanelPlace place, Blend blend) {
  Show(game, number, place.X, place.Y, blend);
}

void ShowMenuScene(Game& game) {
  Show(game, BackgroundSprite, 0, 0, Blend::Opaque);
  Show(game, LogoSprite, game.Layout.LogoX, game.Layout.LogoY, Blend::Alpha);
}

void ShowMainMenu(Game& game, Blend panelBlend) {
  ShowMenuScene(game);
  ShowPanel(game, kMainMenuPanel, game.Views.MainMenuPanel, panelBlend);
  DrawButtonEntries(game, game.Views.MainMenu);
}

void ShowPanelScreen(Game& game, int panel, PanelPlace place, Blend panelBlend,
                     const ButtonTable& buttons) {
  ShowMenuScene(game);
  ShowPanel(game, panel, place, panelBlend);
  DrawButtonEntries(game, buttons);
}

}  // namespace

void DrawButtonEntries(Game& game, const ButtonTable& table) {
  for (int n = 1; n <= ButtonCount(table); ++n) {
    const ButtonEntry& e = table.Entries[n];
    Show(game, e.Sprite, e.X, e.Y, Blend::Opaque);
  }
}

void DrawView(Game& game) {
  Views& views = game.Views;
  switch (game.ScreenState) {
    case Screen::Splash:
      Show(game, SplashSprite, 0, 0, Blend::Opaque);
      return;
    case Screen::SplashSlide:
      // The panel's black corners key out while the splash slides away.
      ShowMainMenu(game, Blend::Alpha);
      Show(game, SplashSprite, 0, game.SplashOffset, Blend::Opaque);
      return;
    case Screen::MainMenu:
      ShowMainMenu(game, Blend::Opaque);
      return;
    case Screen::PuzzleSetBrowser:
      DrawBrowser(game);
      return;
    case Screen::HelpScreen:
      ShowPanelScreen(game, kHelpPanel, views.HelpPanel, Blend::Opaque, views.Help);
      return;
    case Screen::CreditsScreen:
      ShowPanelScreen(game, kCreditsPanel, views.CreditsPanel, Blend::Opaque, views.Credits);
      return;
    case Screen::SettingsScreen:
      ShowMenuScene(game);
      ShowPanel(game, kSettingsPanel, views.SettingsPanel, Blend::Opaque);
      DrawSettingsEntries(game);
      return;
    case Screen::QuitDialog:
      ShowPanelScreen(game, kQuitPanel, views.QuitPanel, Blend::Alpha, views.Quit);
      return;
    case Screen::StartDialog:
      DrawBrowser(game);
      Show(game, ShadowSprite, 0, 0, Blend::Alpha);
      ShowPanel(game, kStartPanel, views.StartPanel, Blend::Opaque);
      DrawButtonEntries(game, views.Start);
      return;
    default:  // the board's states draw themselves
      return;
  }
}
