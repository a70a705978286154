// Tiles the player cannot tell apart. In flat areas of a picture (sky, fog, a plain painted
// ground) several tiles look the same; a cell counts as at home when it shows any tile that
// looks like its own, so a picture that looks whole is whole.
#pragma once

#include <array>
#include <vector>

#include "platform/image.h"
#include "puzzle/board.h"

// Two tiles look alike when every channel of every pixel of the one, as cut for the board,
// lies within this many levels of the other's. Up to it the shipped pictures' twins differ only
// by the noise of their compression (fog and sky); from 8 on, soft gradients and the edges of
// painted ribbons begin to show between twins set side by side.
inline constexpr int kLookAlikeTolerance = 6;

// The twins among the tiles of a picture of exactly 16 x 9 tiles of tileSize pixels; all clear
// for a picture of any other size.
LookAlikeTwins FindLookAlikes(const platform::Image& picture, int tileSize);

// The same twins found a row of tiles at a time, as a picture's rows come in from its decode:
// each new tile is compared with the tiles above it and before it in its row, so that little
// is left to do once the last row is in.
struct LookAlikeRows {
  // The picture's pixel rows [fromRow, toRow), taken in order from the top: each row of tiles
  // is compared once its last pixel row is in. False, with nothing taken, for a picture of any
  // other size than 16 x 9 tiles or rows out of turn.
  bool AddPixelRows(const platform::Image& picture, int tileSize, int fromRow, int toRow);
  // All clear until every row is in.
  LookAlikeTwins Twins() const;

  int rowsIn = 0;       // rows of tiles compared
  int pixelRowsIn = 0;  // the picture's rows summed into `means`
  // Means of each tile's 4 x 4 blocks, per channel (sums until its row is complete).
  std::vector<std::array<int, 48>> means = std::vector<std::array<int, 48>>(kBoardCells);
  std::array<int, kBoardCells> sameAs{};  // the first tile in of the same bytes
  std::vector<int> firsts;                // tiles of bytes no tile before them has
  LookAlikeTwins firstTwins{};            // between firsts, both ways

 private:
  void CompareRow(const platform::Image& picture, int tileSize, int y);
};

// Tiles that have at least one twin.
int CountTilesWithATwin(const LookAlikeTwins& twins);
