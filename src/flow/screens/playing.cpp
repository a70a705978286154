#include "screens/playing.h"

#include <optional>

#include "assists/assists.h"
#include "assists/assists_keys.h"
#include "assists/assists_play.h"
#include "assists/hint.h"
#include "flow/screen_flow.h"
#include "platform/input.h"
#include "platform/random.h"
#include "puzzle/board.h"
#include "puzzle/board_view.h"
#include "puzzle/puzzle_play.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

using platform::Key;

// A pick, an undo or a redo may complete the picture: the keys after it are not the board's.
bool StillPlaying(const Game& game) { return game.ScreenState == Screen::Playing; }

void ShowPreview(Game& game) { EnterScreen(game, Screen::PicturePreview); }

void ToggleBoardGrid(Game& game) { game.Puzzle.GridShown = 1 - game.Puzzle.GridShown; }

// An exchange by undo or redo, finished as a picked swap is.
void ExchangeAgain(Game& game, SwapEntry swap) {
  ExchangeCells(game.Puzzle.Board, swap.First, swap.Second);
  AssistsExchangedAgain(game, swap.First, swap.Second);
  FinishSwap(game);
}

// Undo cancels a pending pick and nothing more; otherwise the last swap in effect is exchanged
// again as a swap is (the sound, completion).
void UndoSwap(Game& game) {
  if (!StillPlaying(game)) return;
  // Taking back a pick is a step of its own: the swap before it stays.
  if (UnpickFirst(game.Puzzle.Board)) return;
  const std::optional<SwapEntry> swap = TakeUndo(game.Assists.History);
  if (!swap) return;
  if (game.Assists.Counters.Moves > 0) --game.Assists.Counters.Moves;
  ExchangeAgain(game, *swap);
}

// Redo cancels a pending pick, then exchanges the last swap undone.
void RedoSwap(Game& game) {
  if (!StillPlaying(game)) return;
  UnpickFirst(game.Puzzle.Board);
  const std::optional<SwapEntry> swap = TakeRedo(game.Assists.History);
  if (!swap) return;
  ++game.Assists.Counters.Moves;
  ExchangeAgain(game, *swap);
}

// A tile not home and its cell marked for two seconds; counted.
void ShowHint(Game& game) {
  const std::optional<HintChoice> hint =
      ChooseHint(game.Puzzle.Board, platform::RandomInt(game.Rng, 0, kBoardCells - 1));
  if (!hint) return;
  game.Assists.HintTile = hint->Tile;
  game.Assists.HintCell = hint->Cell;
  game.Assists.HintUntilMs = game.Assists.NowMs + kHintMs;
  ++game.Assists.Counters.Hints;
}

void PickAtCursor(Game& game) {
  BoardCursor& cursor = game.Assists.Cursor;
  if (!cursor.Placed) return;
  cursor.Shown = true;
  const CellRect tile = CellRectOf(game.Puzzle.View.Place, CellIndex(cursor.At.x, cursor.At.y));
  LeftClick(game, (tile.Left + tile.Right) / 2, (tile.Top + tile.Bottom) / 2);
}

enum class Edit { None, Undo, Redo };

// By the modifiers of the press itself: Ctrl may be up again by the time the frame reads the
// keys (a chord within one frame), or never seen down (a modifier the system latched).
Edit EditOf(const platform::KeyPress& press) {
  if (press.key == Key::Backspace) return Edit::Undo;
  if (!(press.modifiers & platform::kModifierCtrl)) return Edit::None;
  const bool shift = press.modifiers & platform::kModifierShift;
  if (press.key == platform::LetterKey('z')) return shift ? Edit::Redo : Edit::Undo;
  if (press.key == platform::LetterKey('y')) return Edit::Redo;
  return Edit::None;
}

void PlayingKeys(Game& game) {
  Assists& assists = game.Assists;
  for (const platform::KeyPress& press : platform::KeyPressesInOrder()) {
    switch (EditOf(press)) {
      case Edit::Undo: UndoSwap(game); break;
      case Edit::Redo: RedoSwap(game); break;
      case Edit::None: break;
    }
  }
  if (!StillPlaying(game)) return;

  struct Arrow {
    Key key;  // or its direction on a game controller
    int dx, dy;
  };
  static constexpr Arrow kArrows[] = {
      {Key::Left, -1, 0}, {Key::Right, 1, 0}, {Key::Up, 0, -1}, {Key::Down, 0, 1}};
  for (const Arrow& arrow : kArrows) {
    for (int i = Presses(arrow.key); i > 0; --i) CursorArrow(assists.Cursor, arrow.dx, arrow.dy);
  }
  const int picks = EnterPresses() + platform::KeyPresses(Key::Space);
  for (int i = 0; i < picks && StillPlaying(game); ++i) PickAtCursor(game);
  if (!StillPlaying(game)) return;
  for (int i = platform::KeyPresses(platform::LetterKey('t')); i > 0; --i) ShowHint(game);
  if (platform::KeyPresses(platform::LetterKey('a')) % 2 == 1) assists.On = !assists.On;
  // A controller's Start is Escape on the board alone (the Start that ended the preview has
  // done its part there).
  for (int i = platform::PadPresses(platform::PadButton::Start); i > 0; --i) EscapeReleased(game);
}

}  // namespace

void BoardClick(Game& game, int x, int y) {
  PickCell(game.Puzzle.Board, HitCell(game.Puzzle.View.Place, x, y));
}

void BoardRightClick(Game& game) { UnpickFirst(game.Puzzle.Board); }

void CommitSwap(Game& game) {
  Board& board = game.Puzzle.Board;
  if (!SwapPicked(board)) return;
  AssistsSwapped(game, CellIndex(board.FirstSelection.x, board.FirstSelection.y),
                 CellIndex(board.SecondSelection.x, board.SecondSelection.y));
  FinishSwap(game);
}

const ScreenRow kPlayingRow = {.Id = Screen::Playing,
                               .Draw = DrawBoard,
                               .Step = CommitSwap,
                               .LeftClick = BoardClick,
                               .MiddleClick = ShowPreview,
                               .RightClick = BoardRightClick,
                               .Keys = PlayingKeys,
                               .GridKey = ToggleBoardGrid,
                               .Escape = ReturnToInGameMenu,
                               .ClockRuns = true,
                               .Assists = AssistsShown::Play,
                               .Music = kGameMusic};
