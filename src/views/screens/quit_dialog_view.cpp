/*
 * Builds and draws the quit dialog: a small panel centred on the menu with two stacked buttons.
 * The build stores the panel's place and the button table in the dialog's ScreenView, and the
 * drawing reads them back from there.
 */
#include "screens/quit_dialog_view.h"

#include "screens/panels.h"
#include "shell/game.h"

void FillYesNoTable(const Game& game, ButtonTable& table, PanelPlace place, int width,
                    int height) {
  const Layout& layout = game.Layout;
  table = ButtonTable{};
  // Centred on the given panel, not on the screen, so the buttons follow a dialog placed
  // elsewhere. Their tops are in units of a panel 520 high: shown 260 high, they fall 80 and 170
  // below its top.
  const int x = place.X + width / 2 - layout.ButtonWidth / 2;
  AddButton(table, QuitYesButton, QuitYesButtonActive, x, place.Y + height * 160 / 520,
            layout.ButtonWidth, layout.ButtonHeight);
  AddButton(table, QuitNoButton, QuitNoButtonActive, x, place.Y + height * 340 / 520,
            layout.ButtonWidth, layout.ButtonHeight);
}

void BuildQuitDialogView(Game& game) {
  int width = 0, height = 0;
  BuildDialogPanel(game, QuitPanelSprite, QuitTemplate, "tQuitTITLE", width, height);
  ScreenView& view = ViewOf(game.Views, Screen::QuitDialog);
  view.Panel = {game.Layout.CenterX - width / 2, game.Layout.MenuCenterY - height / 2};
  MakeButtonPair(game, QuitYesButton, QuitYesButtonActive, "tQuitYES");
  MakeButtonPair(game, QuitNoButton, QuitNoButtonActive, "tQuitNO");
  // This needs view.Panel already set, as the buttons are placed from it.
  FillYesNoTable(game, view.Buttons, view.Panel, width, height);
}

void DrawQuitDialog(const Game& game, DrawState&) {
  const ScreenView& view = ViewOf(game.Views, Screen::QuitDialog);
  ShowPanelScreen(game, QuitPanelSprite, view.Panel, platform::Blend::Alpha, view.Buttons);
}
