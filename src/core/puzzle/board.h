// The board of a running puzzle: 16 x 9 cells holding the tiles of one picture, the picks of
// the player and the exchange of two picked tiles. Cells are numbered x * 9 + y (down each
// column, columns left to right) everywhere: shuffle, build-in, Home values and the count.
// These are the rules alone; what a pick or a swap leads to is the flow's
// (puzzle/puzzle_play.h), the drawing the view's (puzzle/board_view.h).
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/random.h"
#include "platform/sprite.h"

inline constexpr int kBoardColumns = 16;
inline constexpr int kBoardRows = 9;
inline constexpr int kBoardCells = kBoardColumns * kBoardRows;

constexpr int CellIndex(int x, int y) { return x * kBoardRows + y; }

struct Tile {
  platform::Sprite* Sprite = nullptr;  // the tile image lying here now, owned by TileSprites
  std::uint8_t Home = 0;               // cell index where this tile image belongs
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  std::uint8_t Selected = 0;
  std::uint8_t Shown = 0;
};

struct TileSprite {
  std::uint8_t Home = 0;
  platform::SpriteHandle Sprite;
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
  std::vector<TileSprite> TileSprites;  // in cell-index order: entry k has Home k
  int SelectionCount = 0;
  CellPos FirstSelection;
  CellPos SecondSelection;
  std::uint8_t TilesAtHome = 0;
};

// --- the board alone --------------------------------------------------------------------

// Entry k of TileSprites into cell k, so every tile lies at home (Sprite null without sprites).
void PutTilesAtHome(Board& board);
// Fisher-Yates run upward over the 144 cells: for i = 1..143, j from 0..i, exchange i and j.
void ShuffleBoard(Board& board, platform::Rng& rng);
// Cell (x, y) gets the tile of TileSprites entry homes[x * 9 + y]. Refused (board untouched)
// unless the bytes are a permutation of 0..143: a damaged save must not index past the tiles
// or put one tile image into two cells.
bool RestoreArrangement(Board& board, std::span<const std::uint8_t, kBoardCells> homes);
// The Home of every cell, in cell-index order (what a saved game stores).
std::array<std::uint8_t, kBoardCells> BoardArrangement(const Board& board);
// Cell rectangles from the layout; Selected and Shown cleared, no selection.
void PlaceCells(Board& board, int tileSize, int boardLeft, int boardTop);

// The cell whose rectangle holds (mx, my) by the strict rule, or -1 (borders and gaps hit none).
int HitCell(const Board& board, int mx, int my);
// Left click: a third pick is ignored; clicking the first pick again unpicks it.
void PickCell(Board& board, int mx, int my);
// Right click: unpicks a single pick; nothing otherwise.
void UnpickFirst(Board& board);
// With two picks: exchanges their Sprite and Home, clears the picks and recounts TilesAtHome.
// True when an exchange happened.
bool SwapPicked(Board& board);
// Exchanges the tiles of two cells and recounts TilesAtHome (picks untouched).
void ExchangeCells(Board& board, int first, int second);
// Cells that show their own tile or one of its twins: the picture looks whole at 144.
int CountTilesAtHome(const Board& board);

// One frame of the build-in: reveals the first hidden cell. True once every cell was already
// shown (the frame after the last one appeared), when the build-in is over.
bool RevealNextCell(Board& board);
