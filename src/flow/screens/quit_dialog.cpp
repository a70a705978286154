/*
 * A click acts on the dialog's hover number: one button raises a quit request, the other returns
 * to the main menu, which Escape does directly without passing through the click handler.
 */
#include "screens/quit_dialog.h"

#include "assists/assists_keys.h"
#include "flow/screen_flow.h"
#include "screens/quit_dialog_view.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

constexpr int kQuitYes = 1, kQuitNo = 2;

void QuitClick(Game& game, int, int) {
  // The click's coordinates go unused; a hover number other than 1 or 2 gets neither action nor
  // sound.
  const int button = HoverOf(game.Ui, Screen::QuitDialog);
  if (button == kQuitYes) {
    PlayClickSound(game);
    game.QuitRequested = true;
  } else if (button == kQuitNo) {
    PlayClickSound(game);
    ReturnToMainMenu(game);
  }
}

}  // namespace

const ScreenRow kQuitDialogRow = {.Id = Screen::QuitDialog,
                                  .Build = BuildQuitDialogView,
                                  .Draw = DrawQuitDialog,
                                  .ButtonHover = true,
                                  .LeftClick = QuitClick,
                                  .Keys = ButtonScreenKeys,
                                  .Escape = ReturnToMainMenu,
                                  .Music = kMenuMusic};
