/*
 * The click handler turns the dialog's hover number into a start of the clicked picture or a
 * return to the browser. Back, Escape and a failed start share one way out, BackToBrowser.
 */
#include "screens/start_dialog.h"

#include "assists/assists_keys.h"
#include "flow/screen_flow.h"
#include "screens/browser.h"
#include "screens/start_dialog_view.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

constexpr int kContinue = 1, kStartNew = 2, kBack = 3;

// The browser shows the same set and icons as before the dialog opened.
void BackToBrowser(Game& game) {
  ClearHoverOf(game, Screen::StartDialog);
  EnterScreen(game, Screen::PuzzleSetBrowser);
}

// Its own sound: the picture is read first.
void StartDialogClick(Game& game, int, int) {
  const int button = HoverOf(game.Ui, Screen::StartDialog);
  switch (button) {
    case kContinue:
    case kStartNew:
      // Both buttons start ClickedSlot and differ only in the last argument: false for 1, true for
      // 2. A false result leaves for the browser without the click sound that Back plays; after a
      // true one this handler does nothing more.
      if (!StartShownPicture(game, game.Ui.ClickedSlot, button == kStartNew))
        BackToBrowser(game);
      return;
    case kBack:
      PlayClickSound(game);
      BackToBrowser(game);
      return;
    default:
      return;
  }
}

}  // namespace

const ScreenRow kStartDialogRow = {.Id = Screen::StartDialog,
                                   .Build = BuildStartDialogView,
                                   .Draw = DrawStartDialog,
                                   .ButtonHover = true,
                                   .LeftClick = StartDialogClick,
                                   .Keys = ButtonScreenKeys,
                                   .Escape = BackToBrowser,
                                   .Music = kMenuMusic};
