/*
 * Flips the grid during play, restarts the running picture and stores its board on leaving.
 */
#include "puzzle/in_game_menu.h"

#include "flow/screen_table.h"
#include "puzzle/board.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_play.h"
#include "shell/game.h"

void ToggleGrid(Game& game) {
  if (game.ScreenState == Screen::Playing) game.GridShown = 1 - game.GridShown;
}

void RestartCurrentPicture(Game& game) {
  game.InGameHover = 0;
  game.LeaveHover = 0;
  // StartPicture enters Playing itself on success, so only a failed start needs EnterScreen here.
  if (!StartPicture(game, game.CurrentPicture, StartMode::Restart)) {
    EnterScreen(game, Screen::Playing);
  }
}

void SaveAndLeave(Game& game) {
  if (PuzzleSet* set = CurrentSet(game.PuzzleSetList)) {
    RecordLeftPuzzle(*set, game.CurrentPicture, BoardArrangement(game.Board));
  }
}
