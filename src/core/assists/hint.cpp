/*
 * Picks a cell showing the wrong tile and a target for that tile, accepting twin cells as home.
 */
#include "assists/hint.h"

bool CellShowsHome(const Board& board, int cell) {
  const int home = board.Cells[std::size_t(cell)].Home;
  return home == cell || board.Twins[std::size_t(home)].test(std::size_t(cell));
}

std::optional<HintChoice> ChooseHint(const Board& board, int start) {
  for (int step = 0; step < kBoardCells; ++step) {
    // The double modulo keeps a negative start in range: -1 becomes kBoardCells - 1.
    const int cell = ((start % kBoardCells + kBoardCells) % kBoardCells + step) % kBoardCells;
    if (CellShowsHome(board, cell)) continue;
    const int home = board.Cells[std::size_t(cell)].Home;
    if (!CellShowsHome(board, home)) return HintChoice{cell, home};
    // Home already looks right here, so a twin cell that does not is preferred.
    for (int twin = 0; twin < kBoardCells; ++twin) {
      if (board.Twins[std::size_t(home)].test(std::size_t(twin)) && !CellShowsHome(board, twin))
        return HintChoice{cell, twin};
    }
    return HintChoice{cell, home};
  }
  return std::nullopt;
}
