// Where a cell of the running picture lies on the screen, as the board's view places it.
#pragma once

#include "puzzle/board.h"
#include "shell/game.h"

namespace test {

inline CellRect CellOnScreen(const Game& game, int cell) {
  return CellRectOf(game.Puzzle.View.Place, cell);
}

}  // namespace test
