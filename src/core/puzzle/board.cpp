#include "puzzle/board.h"

#include <utility>

#include "screens/button_table.h"

namespace {

void ExchangeTiles(Tile& a, Tile& b) {
  std::swap(a.Sprite, b.Sprite);
  std::swap(a.Home, b.Home);
}

Tile& CellAt(Board& board, CellPos cell) { return board.Cells[CellIndex(cell.x, cell.y)]; }

CellPos PosOf(int index) { return CellPos{index / kBoardRows, index % kBoardRows}; }

platform::Sprite* TileSpriteAt(const Board& board, int k) {
  if (k < 0 || k >= static_cast<int>(board.TileSprites.size())) return nullptr;
  return board.TileSprites[k].Sprite.get();
}

}  // namespace

void PutTilesAtHome(Board& board) {
  for (int k = 0; k < kBoardCells; ++k) {
    board.Cells[k].Sprite = TileSpriteAt(board, k);
    board.Cells[k].Home = static_cast<std::uint8_t>(k);
  }
}

void ShuffleBoard(Board& board, platform::Rng& rng) {
  for (int i = 1; i < kBoardCells; ++i) {
    const int j = platform::RandomInt(rng, 0, i);
    if (j != i) ExchangeTiles(board.Cells[i], board.Cells[j]);
  }
}

bool RestoreArrangement(Board& board, std::span<const std::uint8_t, kBoardCells> homes) {
  std::array<bool, kBoardCells> seen{};
  for (std::uint8_t home : homes) {
    if (home >= kBoardCells || seen[home]) return false;
    seen[home] = true;
  }
  for (int k = 0; k < kBoardCells; ++k) {
    board.Cells[k].Sprite = TileSpriteAt(board, homes[k]);
    board.Cells[k].Home = homes[k];
  }
  return true;
}

std::array<std::uint8_t, kBoardCells> BoardArrangement(const Board& board) {
  std::array<std::uint8_t, kBoardCells> homes{};
  for (int k = 0; k < kBoardCells; ++k) homes[k] = board.Cells[k].Home;
  return homes;
}

void PlaceCells(Board& board, int tileSize, int boardLeft, int boardTop) {
  for (int k = 0; k < kBoardCells; ++k) {
    Tile& tile = board.Cells[k];
    const CellPos pos = PosOf(k);
    tile.Selected = 0;
    tile.Shown = 0;
    tile.Left = boardLeft + pos.x * tileSize;
    tile.Top = boardTop + pos.y * tileSize;
    tile.Right = tile.Left + tileSize;
    tile.Bottom = tile.Top + tileSize;
  }
  board.SelectionCount = 0;
  board.FirstSelection = CellPos{};
  board.SecondSelection = CellPos{};
  board.TilesAtHome = 0;
}

int HitCell(const Board& board, int mx, int my) {
  for (int k = 0; k < kBoardCells; ++k) {
    const Tile& tile = board.Cells[k];
    if (PointInRect(mx, my, tile.Left, tile.Top, tile.Right, tile.Bottom)) return k;
  }
  return -1;
}

void PickCell(Board& board, int mx, int my) {
  if (board.SelectionCount >= 2) return;
  const int hit = HitCell(board, mx, my);
  if (hit < 0) return;
  Tile& tile = board.Cells[hit];
  if (tile.Selected) {
    tile.Selected = 0;
    board.SelectionCount = 0;
    return;
  }
  tile.Selected = 1;
  if (board.SelectionCount == 0) {
    board.FirstSelection = PosOf(hit);
  } else {
    board.SecondSelection = PosOf(hit);
  }
  ++board.SelectionCount;
}

void UnpickFirst(Board& board) {
  if (board.SelectionCount != 1) return;
  CellAt(board, board.FirstSelection).Selected = 0;
  board.SelectionCount = 0;
  board.FirstSelection = CellPos{};
}

bool SwapPicked(Board& board) {
  if (board.SelectionCount != 2) return false;
  CellAt(board, board.FirstSelection).Selected = 0;
  CellAt(board, board.SecondSelection).Selected = 0;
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
    if (home == k || board.Twins[std::size_t(home)].test(std::size_t(k))) ++count;
  }
  return count;
}

bool RevealNextCell(Board& board) {
  if (board.Cells[kBoardCells - 1].Shown) return true;
  for (Tile& tile : board.Cells) {
    if (!tile.Shown) {
      tile.Shown = 1;
      break;
    }
  }
  return false;
}
