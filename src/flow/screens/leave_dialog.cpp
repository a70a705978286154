/*
 * Asks before the running puzzle is left: Yes records the board through SaveAndLeave, while No and
 * Escape only go back. The click reads the dialog's hover number, and other values do nothing.
 */
#include "screens/leave_dialog.h"

#include "assists/assists_keys.h"
#include "flow/screen_flow.h"
#include "puzzle/board_view.h"
#include "screens/in_game_menu.h"
#include "screens/leave_dialog_view.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

constexpr int kLeaveYes = 1, kLeaveNo = 2;

void LeaveDialogClick(Game& game, int, int) {
  const int button = HoverOf(game.Ui, Screen::LeaveDialog);
  if (button != kLeaveYes && button != kLeaveNo) return;
  PlayClickSound(game);
  if (button == kLeaveYes) {
    // SaveAndLeave leaves the change of screen to its caller, so the return to the main menu has
    // to follow it.
    SaveAndLeave(game);
    ReturnToMainMenu(game);
  } else {
    ReturnToInGameMenu(game);
  }
}

}  // namespace

const ScreenRow kLeaveDialogRow = {.Id = Screen::LeaveDialog,
                                   .Build = BuildLeaveDialogView,
                                   .Draw = DrawLeaveDialog,
                                   .ButtonHover = true,
                                   .LeftClick = LeaveDialogClick,
                                   .Keys = ButtonScreenKeys,
                                   .Escape = ReturnToInGameMenu,
                                   .Music = kGameMusic};
