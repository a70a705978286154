/*
 * Makes the dialog's panel, sizes and centres it, then fills the Yes and No table from that place
 * and size, so the steps keep this order. Drawing lays the result over the shadowed board.
 */
#include "screens/leave_dialog_view.h"

#include "puzzle/board_view.h"
#include "screens/panels.h"
#include "screens/quit_dialog_view.h"
#include "shell/game.h"

void BuildLeaveDialogView(Game& game) {
  Views& views = game.Views;
  // Held by handle: a panel made at run time from the quit panel's template.
  views.LeavePanelSprite = MakePanel(game, QuitTemplate, "tLeaveTITLE");
  const int width = SmallPanelWidth(game);
  const int height = ProportionalHeight(views.LeavePanelSprite.get(), width);
  SetDisplaySize(views.LeavePanelSprite.get(), width, height);
  ScreenView& view = ViewOf(views, Screen::LeaveDialog);
  // Centred on the screen's full height, unlike the main menu's panel, which uses MenuCenterY.
  view.Panel = {game.Layout.CenterX - width / 2, game.ScreenHeight / 2 - height / 2};
  FillYesNoTable(game, view.Buttons, view.Panel, width, height);
}

void DrawLeaveDialog(const Game& game, DrawState& draw) {
  const ScreenView& view = ViewOf(game.Views, Screen::LeaveDialog);
  DrawDialogOverBoard(game, draw, game.Views.LeavePanelSprite.get(), view.Panel, view.Buttons);
}
