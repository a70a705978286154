#include "puzzle/in_game_menu.h"

#include "assists/assists_play.h"
#include "flow/screen_table.h"
#include "puzzle/board.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_play.h"
#include "shell/game.h"

void ToggleGrid(Game& game) {
  if (game.ScreenState == Screen::Playing) game.Puzzle.GridShown = 1 - game.Puzzle.GridShown;
}

void RestartCurrentPicture(Game& game) {
  game.Ui.InGameHover = 0;
  game.Ui.LeaveHover = 0;
  if (!StartPicture(game, game.Puzzle.CurrentPicture, StartMode::Restart)) {
    EnterScreen(game, Screen::Playing);
  }
}

void SaveAndLeave(Game& game) {
  if (PuzzleSet* set = CurrentSet(game.PuzzleSetList)) {
    RecordLeftPuzzle(*set, game.Puzzle.CurrentPicture, BoardArrangement(game.Puzzle.Board));
  }
  AssistsPictureLeft(game);
}
