/*
 * Starts a picture and carries it through to completion. StartPicture prepares the new image
 * first, then swaps it into game.Puzzle, lays the tiles and enters the next screen. FinishSwap
 * checks after a swap whether the board is solved and, if so, hands over to CompletePicture, which
 * records the result in the current set.
 */
#include "puzzle/puzzle_play.h"

#include <optional>
#include <string>
#include <utility>

#include "assists/assists_play.h"
#include "flow/screen_flow.h"
#include "puzzle/board.h"
#include "puzzle/completion.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/tile_sprites.h"
#include "shell/game.h"
#include "shell/sound_effects.h"

namespace {

// The saved game when there is one (and it is a whole permutation), else a new shuffle.
void LayTiles(Game& game, const PuzzleSet& set, int picture) {
  Board& board = game.Puzzle.Board;
  if (set.InProgress[picture] == 1 && RestoreArrangement(board, set.Arrangement[picture])) return;
  // Shuffling starts from a full board in home order, whatever a refused restore left in it.
  PutTilesAtHome(board);
  ShuffleBoard(board, game.Rng);
}

}  // namespace

bool StartPicture(Game& game, int picture, StartMode mode) {
  PuzzleSet* set = CurrentSet(game.PuzzleSetList);
  if (!set) return false;
  std::string problem;
  // The running picture's pixels serve the decode: nothing draws from them, and memory of
  // the right size spares the decode a pass that clears it.
  std::optional<PreparedPicture> prepared =
      PreparePicture(*set, picture, game.Layout, &problem,
                     std::exchange(game.Puzzle.PictureImage, platform::Image{}).rgba);
  if (!prepared) {
    if (!problem.empty())
      LogEntry(game.Log, "Picture " + std::to_string(picture + 1) + " of " + set->FileName + ":",
               "FAILED (" + problem + ")");
    // Returning here leaves the board, the tile sprites and ScreenState as they were, which
    // RestartCurrentPicture relies on to resume play.
    return false;
  }
  RunningPuzzle& puzzle = game.Puzzle;
  // The old sprites move into Replaced instead of being destroyed at once, and StepScreen frees
  // them after the draw.
  puzzle.Replaced = {std::exchange(puzzle.View.TileSprites, std::move(prepared->Tiles)),
                     std::exchange(puzzle.PreviewSprite, std::move(prepared->Preview))};
  puzzle.PictureImage = std::move(prepared->Scaled);
  puzzle.Board.Twins = prepared->Twins;
  const bool continued = set->InProgress[picture] == 1;
  LayTiles(game, *set, picture);
  const Layout& layout = game.Layout;
  game.Puzzle.View.Place = BoardPlace{layout.BoardLeft, layout.BoardTop, layout.TileSize};
  ClearCellMarks(game.Puzzle.Board);
  AssistsPictureStarted(game, continued);
  game.Puzzle.GridShown = 0;
  EnterScreen(game, mode == StartMode::Play ? Screen::BoardBuildIn : Screen::Playing);
  return true;
}

void FinishSwap(Game& game) {
  PlayEffect(game, kSwapSound);
  // TilesAtHome equals kBoardCells only when every cell holds a tile that counts as home.
  if (game.Puzzle.Board.TilesAtHome == kBoardCells) CompletePicture(game);
}

void ScatterConfetti(Game& game) {
  ScatterConfetti(game.Confetti, game.Rng, game.ScreenWidth);
}

void CompletePicture(Game& game) {
  game.Puzzle.GridShown = 0;
  AssistsPictureCompleted(game);
  if (PuzzleSet* set = CurrentSet(game.PuzzleSetList)) RecordCompleted(*set, game.Puzzle.CurrentPicture);
  EnterScreen(game, Screen::Completed);
}
