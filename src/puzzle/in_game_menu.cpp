/*
 * Handles the player's choices during a game and draws the dialogs laid over the board. The draw
 * functions repaint the board first and then layer shadow, panel and buttons on it, so their order
 * decides what stays visible. Restarting goes through StartPicture, while leaving hands the
 * current arrangement to the set before the menu music returns.
 */
#include "puzzle/in_game_menu.h"

#include "assets/assets.h"
#include "assists/assists.h"
#include "platform/screen.h"
#include "puzzle/board.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_start.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

constexpr int kInGamePanel = 17;

// The board under the shadow, then a dialog's panel and its buttons, all opaque.
void DrawDialogOverBoard(Game& game, platform::Sprite* panel, const PanelPlace& place,
                         const ButtonTable& buttons) {
  DrawBoard(game);
  if (platform::Sprite* shadow = AssetSprite(game, ShadowSprite)) {
    platform::ScreenDisplaySprite(*shadow, 0, 0, platform::Blend::Alpha);
  }
  if (panel) {
    platform::ScreenDisplaySprite(*panel, place.X, place.Y, platform::Blend::Opaque);
  }
  // Entry 0 is never drawn; the buttons start at index 1.
  for (std::size_t n = 1; n < buttons.Entries.size(); ++n) {
    const ButtonEntry& entry = buttons.Entries[n];
    if (platform::Sprite* sprite = AssetSprite(game, entry.Sprite)) {
      platform::ScreenDisplaySprite(*sprite, entry.X, entry.Y, platform::Blend::Opaque);
    }
  }
}

}  // namespace

void ToggleGrid(Game& game) {
  // Flips between 0 and 1, and does nothing on other screens.
  if (game.ScreenState == Screen::Playing) game.GridShown = 1 - game.GridShown;
}

void RestartCurrentPicture(Game& game) {
  game.InGameHover = 0;
  game.LeaveHover = 0;
  // On success StartPicture has already selected the playing screen. Its failures come before it
  // changes the arrangement, so the player returns to the board as it was.
  if (!StartPicture(game, game.CurrentPicture, StartMode::Restart)) {
    game.ScreenState = Screen::Playing;
  }
}

void SaveAndLeave(Game& game) {
  if (PuzzleSet* set = CurrentSet(game.PuzzleSetList)) {
    RecordLeftPuzzle(*set, game.CurrentPicture, BoardArrangement(game.Board));
  }
  AssistsPictureLeft(game);
  // This return has to stay behind the recording and the assists call: whatever follows it is
  // skipped when music is off.
  if (game.Settings.Music == 0) return;
  if (MusicPlaying(game, kGameMusic)) StopMusic(game, kGameMusic);
  StartMusic(game, kMenuMusic);
}

void DrawPicturePreview(Game& game) {
  DrawBoard(game);
  DrawPreviewOverlay(game);
}

void DrawInGameMenu(Game& game) {
  DrawDialogOverBoard(game, AssetSprite(game, kInGamePanel), game.Views.InGamePanel,
                      game.Views.InGame);
}

// Unlike the in-game menu's panel, this one is a sprite held by the views; if it is null, the
// buttons are still drawn over the shadow.
void DrawLeaveDialog(Game& game) {
  DrawDialogOverBoard(game, game.Views.LeavePanelSprite.get(), game.Views.LeavePanel,
                      game.Views.Leave);
}
