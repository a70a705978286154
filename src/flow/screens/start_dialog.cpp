#include "flow/start_dialog.h"

#include "flow/browser.h"
#include "flow/screen_flow.h"
#include "flow/screen_table.h"
#include "shell/game.h"

namespace {

constexpr int kContinue = 1, kStartNew = 2, kBack = 3;

// The browser shows the same set and icons as before the dialog opened.
void BackToBrowser(Game& game) {
  ClearHoverOf(game, Screen::StartDialog);
  EnterScreen(game, Screen::PuzzleSetBrowser);
}

}  // namespace

void StartDialogLeftClick(Game& game) {
  switch (game.Ui.StartHover) {
    case kContinue:
    case kStartNew:
      if (!StartShownPicture(game, game.Ui.ClickedSlot, game.Ui.StartHover == kStartNew))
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

void StartDialogEscape(Game& game) { BackToBrowser(game); }
