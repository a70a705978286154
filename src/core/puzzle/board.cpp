/*
 * Keeps the state of the puzzle grid: which tile lies in each cell, which cells are picked and how
 * many count as at home. A swap takes two PickCell calls followed by SwapPicked, which goes
 * through ExchangeCells so that the count follows the tiles. The shuffle and the restore change
 * the tiles without recounting.
 */
#include "puzzle/board.h"

#include <utility>

#include "screens/button_table.h"

namespace {

// Only Home moves: Selected and Shown belong to the cell, not to the tile lying in it.
void ExchangeTiles(Tile& a, Tile& b) { std::swap(a.Home, b.Home); }

Tile& CellAt(Board& board, CellPos cell) { return board.Cells[CellIndex(cell.x, cell.y)]; }

// The inverse of CellIndex: cell 20 is column 20 / 9 = 2, row 20 % 9 = 2.
CellPos PosOf(int index) { return CellPos{index / kBoardRows, index % kBoardRows}; }

}  // namespace

void PutTilesAtHome(Board& board) {
  for (int k = 0; k < kBoardCells; ++k) board.Cells[k].Home = static_cast<std::uint8_t>(k);
}

void ShuffleBoard(Board& board, platform::Rng& rng) {
  for (int i = 1; i < kBoardCells; ++i) {
    const int j = platform::RandomInt(rng, 0, i);
    if (j != i) ExchangeTiles(board.Cells[i], board.Cells[j]);
  }
}

bool RestoreArrangement(Board& board, std::span<const std::uint8_t, kBoardCells> homes) {
  // All homes are checked before the first is written, so a refusal leaves the board as it was.
  // The range test comes first because home indexes seen.
  std::array<bool, kBoardCells> seen{};
  for (std::uint8_t home : homes) {
    if (home >= kBoardCells || seen[home]) return false;
    seen[home] = true;
  }
  for (int k = 0; k < kBoardCells; ++k) board.Cells[k].Home = homes[k];
  return true;
}

std::array<std::uint8_t, kBoardCells> BoardArrangement(const Board& board) {
  std::array<std::uint8_t, kBoardCells> homes{};
  for (int k = 0; k < kBoardCells; ++k) homes[k] = board.Cells[k].Home;
  return homes;
}

void ClearCellMarks(Board& board) {
  for (Tile& tile : board.Cells) {
    tile.Selected = 0;
    tile.Shown = 0;
  }
  board.SelectionCount = 0;
  board.FirstSelection = CellPos{};
  board.SecondSelection = CellPos{};
  // Stays 0, even with tiles at home, until ExchangeCells or another recount sets it.
  board.TilesAtHome = 0;
}

CellRect CellRectOf(const BoardPlace& place, int cell) {
  // With Left 10, Top 20 and TileSize 50, cell 20 at (2, 2) spans 110 to 160 across and 120 to 170
  // down.
  const CellPos pos = PosOf(cell);
  CellRect rect;
  rect.Left = place.Left + pos.x * place.TileSize;
  rect.Top = place.Top + pos.y * place.TileSize;
  rect.Right = rect.Left + place.TileSize;
  rect.Bottom = rect.Top + place.TileSize;
  return rect;
}

int HitCell(const BoardPlace& place, int mx, int my) {
  for (int k = 0; k < kBoardCells; ++k) {
    const CellRect r = CellRectOf(place, k);
    if (PointInRect(mx, my, r.Left, r.Top, r.Right, r.Bottom)) return k;
  }
  return -1;
}

PickResult PickCell(Board& board, int cell) {
  // After two picks every click is ignored until SwapPicked or ClearCellMarks resets the count.
  if (board.SelectionCount >= 2 || cell < 0 || cell >= kBoardCells) return PickResult::Ignored;
  Tile& tile = board.Cells[std::size_t(cell)];
  // With fewer than two picks, a selected cell is the only one, so the count can drop straight to
  // 0. FirstSelection keeps its old value, which the next pick overwrites.
  if (tile.Selected) {
    tile.Selected = 0;
    board.SelectionCount = 0;
    return PickResult::Unpicked;
  }
  tile.Selected = 1;
  if (board.SelectionCount == 0) {
    board.FirstSelection = PosOf(cell);
  } else {
    board.SecondSelection = PosOf(cell);
  }
  ++board.SelectionCount;
  return PickResult::Picked;
}

bool UnpickFirst(Board& board) {
  if (board.SelectionCount != 1) return false;
  CellAt(board, board.FirstSelection).Selected = 0;
  board.SelectionCount = 0;
  board.FirstSelection = CellPos{};
  return true;
}

bool SwapPicked(Board& board) {
  if (board.SelectionCount != 2) return false;
  CellAt(board, board.FirstSelection).Selected = 0;
  CellAt(board, board.SecondSelection).Selected = 0;
  // The two positions are left in place, since the exchange below still reads them.
  board.SelectionCount = 0;
  ExchangeCells(board, CellIndex(board.FirstSelection.x, board.FirstSelection.y),
                CellIndex(board.SecondSelection.x, board.SecondSelection.y));
  return true;
}

void ExchangeCells(Board& board, int first, int second) {
  ExchangeTiles(board.Cells[std::size_t(first)], board.Cells[std::size_t(second)]);
  board.TilesAtHome = static_cast<std::uint8_t>(CountTilesAtHome(board));
}

int CountTilesAtHome(const Board& board) {
  int count = 0;
  for (int k = 0; k < kBoardCells; ++k) {
    const int home = board.Cells[k].Home;
    // A tile is not its own twin, so the exact match needs its own test.
    if (home == k || board.Twins[std::size_t(home)].test(std::size_t(k))) ++count;
  }
  return count;
}

bool RevealNextCell(Board& board) {
  // Cells are revealed in index order, so the last one shown means all are. The call that reveals
  // it still returns false; the next returns true.
  if (board.Cells[kBoardCells - 1].Shown) return true;
  for (Tile& tile : board.Cells) {
    if (!tile.Shown) {
      tile.Shown = 1;
      break;
    }
  }
  return false;
}
