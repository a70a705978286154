// The board of a running puzzle: 16 x 9 cells holding the tiles of one picture, the picks of
// the player and the exchange of two picked tiles. Cells are numbered x * 9 + y (down each
// column, columns left to right) everywhere: shuffle, build-in, Home values and the count.
// These are the rules alone; what a pick or a swap leads to is the flow's
// (puzzle/puzzle_play.h); the tiles' images, where the cells lie and the drawing are the
// view's (puzzle/board_view.h).
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

#include "platform/random.h"

inline constexpr int kBoardColumns = 16;
inline constexpr int kBoardRows = 9;
inline constexpr int kBoardCells = kBoardColumns * kBoardRows;

constexpr int CellIndex(int x, int y) { return x * kBoardRows + y; }

struct Tile {
  std::uint8_t Home = 0;  // cell index where the tile image lying here belongs
  std::uint8_t Selected = 0;
  std::uint8_t Shown = 0;
};

struct CellPos {
  int x = 0;
  int y = 0;
};

// Twins[a][b]: tiles a and b (by Home) look alike to the player (look_alike.h); a tile is not
// its own twin. All clear: every tile is told apart from every other.
using LookAlikeTwins = std::array<std::bitset<kBoardCells>, kBoardCells>;

struct Board {
  std::array<Tile, kBoardCells> Cells;  // by cell index
  LookAlikeTwins Twins{};               // of the running picture, found when it starts
  int SelectionCount = 0;
  CellPos FirstSelection;
  CellPos SecondSelection;
  std::uint8_t TilesAtHome = 0;
};

// Where the board lies on the screen: its top-left corner and the side of a cell.
struct BoardPlace {
  int Left = 0;
  int Top = 0;
  int TileSize = 0;
};

struct CellRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// --- the board alone --------------------------------------------------------------------

// Every tile at home: cell k holds tile k.
void PutTilesAtHome(Board& board);
// Fisher-Yates run upward over the 144 cells: for i = 1..143, j from 0..i, exchange i and j.
void ShuffleBoard(Board& board, platform::Rng& rng);
// Cell (x, y) gets tile homes[x * 9 + y]. Refused (board untouched) unless the bytes are a
// permutation of 0..143: a damaged save must not index past the tiles or put one tile image
// into two cells.
bool RestoreArrangement(Board& board, std::span<const std::uint8_t, kBoardCells> homes);
// The Home of every cell, in cell-index order (what a saved game stores).
std::array<std::uint8_t, kBoardCells> BoardArrangement(const Board& board);
// Selected and Shown cleared, no selection, no count.
void ClearCellMarks(Board& board);

// The rectangle of a cell of the board at `place`.
CellRect CellRectOf(const BoardPlace& place, int cell);
// The cell whose rectangle holds (mx, my) by the strict rule, or -1 (borders and gaps hit none).
int HitCell(const BoardPlace& place, int mx, int my);

enum class PickResult { Ignored, Picked, Unpicked };
// Left click on a cell (-1: none): a third pick is ignored; picking the first pick again
// unpicks it.
PickResult PickCell(Board& board, int cell);
// Right click: unpicks a single pick; nothing otherwise. True when a pick was dropped.
bool UnpickFirst(Board& board);
// With two picks: exchanges their tiles, clears the picks and recounts TilesAtHome.
// True when an exchange happened.
bool SwapPicked(Board& board);
// Exchanges the tiles of two cells and recounts TilesAtHome (picks untouched).
void ExchangeCells(Board& board, int first, int second);
// Cells that show their own tile or one of its twins: the picture looks whole at 144.
int CountTilesAtHome(const Board& board);

// One frame of the build-in: reveals the first hidden cell. True once every cell was already
// shown (the frame after the last one appeared), when the build-in is over.
bool RevealNextCell(Board& board);
