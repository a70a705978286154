// The hint: one tile that is not home and a cell where it would be. A tile counts as home in
// its own cell and in every cell of a tile it looks like, as the completion counts it.
#pragma once

#include <optional>

#include "puzzle/board.h"

struct HintChoice {
  int Tile = 0;  // the cell the tile lies in now
  int Cell = 0;  // where it belongs
  bool operator==(const HintChoice&) const = default;
};

bool CellShowsHome(const Board& board, int cell);
// The first tile not home from cell `start` on (wrapping round), with its own cell, or else a
// look-alike's, where the tile lying there is not home either, so the swap gains. Nothing when
// every cell shows its home.
std::optional<HintChoice> ChooseHint(const Board& board, int start);
