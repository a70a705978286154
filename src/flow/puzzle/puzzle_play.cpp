#include "puzzle/puzzle_play.h"

#include <optional>
#include <utility>

#include "flow/screen_table.h"
#include "puzzle/board.h"
#include "puzzle/completion.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/puzzle_start.h"
#include "shell/game.h"
#include "shell/sound_effects.h"

namespace {

// The saved game when there is one (and it is a whole permutation), else a new shuffle.
void LayTiles(Game& game, const PuzzleSet& set, int picture) {
  Board& board = game.Board;
  if (set.InProgress[picture] == 1 && RestoreArrangement(board, set.Arrangement[picture])) return;
  PutTilesAtHome(board);
  ShuffleBoard(board, game.Rng);
}

}  // namespace

bool StartPicture(Game& game, int picture, StartMode mode) {
  PuzzleSet* set = CurrentSet(game.PuzzleSetList);
  if (!set) return false;
  std::optional<PreparedPicture> prepared = PreparePicture(*set, picture, game.Layout);
  if (!prepared) return false;
  game.Board.TileSprites = std::move(prepared->Tiles);
  game.Board.Twins = prepared->Twins;

  game.PictureImage = std::move(prepared->Scaled);
  game.PreviewSprite = std::move(prepared->Preview);
  LayTiles(game, *set, picture);
  const Layout& layout = game.Layout;
  PlaceCells(game.Board, layout.TileSize, layout.BoardLeft, layout.BoardTop);
  game.GridShown = 0;
  EnterScreen(game, mode == StartMode::Play ? Screen::BoardBuildIn : Screen::Playing);
  return true;
}

void AdvanceBuildIn(Game& game) {
  if (!RevealNextCell(game.Board)) return;
  game.GridShown = 1;
  EnterScreen(game, Screen::PicturePreview);
}

void BoardClick(Game& game, int x, int y) { PickCell(game.Board, x, y); }

void BoardRightClick(Game& game) { UnpickFirst(game.Board); }

void CommitSwap(Game& game) {
  if (!SwapPicked(game.Board)) return;
  PlayEffect(game, kSwapSound);
  if (game.Board.TilesAtHome == kBoardCells) CompletePicture(game);
}

void ScatterConfetti(Game& game) {
  ScatterConfetti(game.Confetti, game.Rng, game.ScreenWidth);
}

void CompletePicture(Game& game) {
  game.GridShown = 0;
  if (PuzzleSet* set = CurrentSet(game.PuzzleSetList)) RecordCompleted(*set, game.CurrentPicture);
  EnterScreen(game, Screen::Completed);
}

void ConfettiStep(Game& game) {
  StepConfetti(game.Confetti, game.Rng, game.ScreenWidth, game.ScreenHeight);
}
