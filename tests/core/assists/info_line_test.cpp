#include "assists/info_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 1920 x 1080 screen filled by the board (cells of 120), the line two and a half cells wide
// and a quarter of a cell high in a bottom corner: it covers cells (0, 8), (1, 8) and (2, 8) at
// the left, (13, 8) to (15, 8) at the right.
TEST(InfoLineCorner, MovesRightWhileSomethingNeededIsUnderItAndBackWhenItGoes) {
  const InfoLineSpot spot{1920, 1080, 300, 30};
  const BoardPlace place{0, 0, 120};
  struct Case {
    const char* what;
    std::vector<int> cells;
    int pointerX, pointerY;
    InfoCorner corner;
  };
  const InfoCorner left = InfoCorner::Left, right = InfoCorner::Right;
  const Case cases[] = {
      {"nothing needed", {}, -1, -1, left},
      {"the pointer under the line", {}, 10, 1070, right},
      {"the pointer at its last column", {}, 299, 1050, right},
      {"the pointer just right of it", {}, 300, 1079, left},
      {"the pointer just above it", {}, 10, 1049, left},
      {"a cell it covers", {CellIndex(0, 8)}, -1, -1, right},
      {"a cell it covers a part of", {CellIndex(2, 8)}, -1, -1, right},
      {"a cell beside it", {CellIndex(3, 8)}, -1, -1, left},
      {"a cell above it", {CellIndex(0, 7)}, -1, -1, left},
      {"no cell", {-1, -1}, -1, -1, left},
      {"as much needed at the right", {CellIndex(1, 8), CellIndex(15, 8)}, -1, -1, left},
      {"more needed at the left", {CellIndex(1, 8), CellIndex(15, 8)}, 20, 1060, right},
      {"more needed at the right", {CellIndex(13, 8), CellIndex(15, 8), CellIndex(0, 8)}, -1, -1,
       left},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InfoLineCorner(spot, place, c.cells, c.pointerX, c.pointerY), c.corner) << c.what;
}

// A board that leaves the bottom of a wide screen free: the line covers no cell there.
TEST(InfoLineCorner, StaysLeftBelowABoardThatLeavesTheBottomFree) {
  const InfoLineSpot spot{2560, 1080, 300, 30};
  const BoardPlace place{320, 0, 112};  // 16 x 9 cells of 112: 1008 high
  for (int cell : {CellIndex(0, 8), CellIndex(15, 8)}) {
    const std::vector<int> cells{cell};
    EXPECT_EQ(InfoLineCorner(spot, place, cells, -1, -1), InfoCorner::Left) << cell;
  }
}

}  // namespace
