/*
 * Builds the main menu's panel and its five buttons, and shows them with a blend the caller can
 * choose. The panel's size and place come first, since the buttons' rows are measured from them.
 */
#include "screens/main_menu_view.h"

#include <cmath>

#include "assets/assets.h"
#include "screens/panels.h"
#include "shell/game.h"

void BuildMainMenuView(Game& game) {
  platform::Sprite* panel = RemakePanel(game, MainMenuPanelSprite, MainMenuTemplate, "tMenuTITLE");
  int width = SmallPanelWidth(game);
  int height = 0;
  if (panel && platform::SpriteWidth(*panel) > 0) {
    // Taken from the unrounded sixth of the layout's width: at 1920, a 500 x 1060 panel gives 320
    // * 1060 / 500 = 678.4, rounded to 678.
    float exact = static_cast<float>(game.Layout.LayoutWidth / 6.0 * platform::SpriteHeight(*panel) /
                                     platform::SpriteWidth(*panel));
    height = static_cast<int>(std::nearbyint(exact));
  }
  SetDisplaySize(panel, width, height);
  LayoutSetButtons(game.Layout);
  ScreenView& view = ViewOf(game.Views, Screen::MainMenu);
  view.Panel = {game.Layout.CenterX - width / 2, game.Layout.MenuCenterY - height / 2};

  static const char* const kCaptions[5] = {"tMenuSTART", "tMenuSETTINGS", "tMenuHELP",
                                           "tMenuCREDITS", "tMenuQUIT"};
  static const int kRows[5] = {160, 340, 520, 700, 880};
  // Emptied first, so that a rebuild does not add to the former buttons.
  view.Buttons = ButtonTable{};
  for (int i = 0; i < 5; ++i) {
    // Sprite numbers run in pairs, normal then active: i = 2 gives MenuStartButton + 4 and + 5.
    int normal = MenuStartButton + 2 * i;
    MakeButtonPair(game, normal, normal + 1, kCaptions[i]);
    // Rows are in 1060ths of the panel's height: with a height of 530, row 160 lies 80 pixels
    // below its top.
    AddButton(view.Buttons, normal, normal + 1,
              game.ScreenWidth / 2 - game.Layout.ButtonWidth / 2,
              view.Panel.Y + height * kRows[i] / 1060, game.Layout.ButtonWidth,
              game.Layout.ButtonHeight);
  }
}

void ShowMainMenu(const Game& game, platform::Blend panelBlend) {
  const ScreenView& view = ViewOf(game.Views, Screen::MainMenu);
  ShowPanelScreen(game, MainMenuPanelSprite, view.Panel, panelBlend, view.Buttons);
}

void DrawMainMenu(const Game& game, DrawState&) { ShowMainMenu(game, platform::Blend::Opaque); }
