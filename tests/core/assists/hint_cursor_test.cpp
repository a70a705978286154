// The cursor model and the hint's choice on bare boards.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "assists/board_cursor.h"
#include "assists/hint.h"
#include "assists/slot_steps.h"
#include "display/layout.h"

namespace {

TEST(BoardCursor, FirstArrowShowsTopLeftThenMovesStoppingAtTheEdges) {
  struct Case {
    const char* arrows;  // l r u d; h: the mouse hides it
    bool shown;
    int x, y;
  } cases[] = {
      {"r", true, 0, 0},  // the first arrow only shows it, whichever it is
      {"d", true, 0, 0},
      {"rr", true, 1, 0},
      {"dd", true, 0, 1},
      {"lu", true, 0, 0},  // the top-left corner stops left and up
      {"rrrrrrrrrrrrrrrrrrrr", true, 15, 0},  // the top-right corner
      {"ddddddddddddd", true, 0, 8},            // the bottom-left corner
      {"rrrrrrrrrrrrrrrrrrrrddddddddddddd", true, 15, 8},
      {"rrrrrrrrrrrrrrrrrrrrdddddddddddddrd", true, 15, 8},
      {"rrrh", false, 2, 0},
      {"rrrhd", true, 2, 0},  // shown again where it was, not moved
      {"rrrhdd", true, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrows);
    BoardCursor cursor;
    for (const char* a = c.arrows; *a; ++a) {
      switch (*a) {
        case 'l': CursorArrow(cursor, -1, 0); break;
        case 'r': CursorArrow(cursor, 1, 0); break;
        case 'u': CursorArrow(cursor, 0, -1); break;
        case 'd': CursorArrow(cursor, 0, 1); break;
        case 'h': cursor.Shown = false; break;
      }
    }
    EXPECT_EQ(cursor.Shown, c.shown);
    EXPECT_EQ(cursor.At.x, c.x);
    EXPECT_EQ(cursor.At.y, c.y);
  }
}

Board Solved() {
  Board board;
  PutTilesAtHome(board);
  return board;
}

TEST(Hint, ATileNotHomeAndTheCellThatGains) {
  Board board = Solved();
  EXPECT_FALSE(ChooseHint(board, 0));

  ExchangeCells(board, 5, 40);
  EXPECT_EQ(ChooseHint(board, 0), (HintChoice{5, 40}));
  EXPECT_EQ(ChooseHint(board, 6), (HintChoice{40, 5}));
  EXPECT_EQ(ChooseHint(board, 41), (HintChoice{5, 40}));  // wraps round
  EXPECT_EQ(ChooseHint(board, -3), (HintChoice{5, 40}));

  // Tiles 5 and 40 look alike: exchanged, both count as home, so no hint is left.
  board.Twins[5].set(40);
  board.Twins[40].set(5);
  EXPECT_FALSE(ChooseHint(board, 0));
}

TEST(Hint, ALookAlikesCellWhenTheTilesOwnShowsItsHomeAlready) {
  Board board = Solved();
  // Tiles 10 and 20 look alike. Tile 10 lies in 30, tile 30 in 20, tile 20 in 10: cell 10
  // shows home (20 looks like 10) while cell 20 does not, so tile 10 is sent to 20.
  board.Twins[10].set(20);
  board.Twins[20].set(10);
  ExchangeCells(board, 10, 30);  // 10 <-> 30: cell 10 has 30, cell 30 has 10
  ExchangeCells(board, 10, 20);  // cell 10 has 20, cell 20 has 30
  ASSERT_TRUE(CellShowsHome(board, 10));
  ASSERT_FALSE(CellShowsHome(board, 20));
  EXPECT_EQ(ChooseHint(board, 25), (HintChoice{30, 20}));
}

}  // namespace

namespace {

// A 4 x 2 grid of slots with one more above its right end (an icon): each step goes to the
// neighbour that way, to the icon from the columns below it, from the icon sideways to the
// nearest slot on that side, and stays at the edges.
TEST(StepSlot, NeighboursThatWayAndStaysAtTheEdges) {
  std::vector<SlotRect> slots;
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 4; ++column)
      slots.push_back(SlotRect{column * 100, 100 + row * 100, column * 100 + 90, 190 + row * 100});
  slots.push_back(SlotRect{310, 0, 380, 60});  // 8: above column 3
  struct Case {
    int from, dx, dy, to;
  } cases[] = {
      {-1, 1, 0, 0}, {0, 1, 0, 1},  {1, 1, 0, 2},  {3, 1, 0, 3}, {0, -1, 0, 0},
      {0, 0, 1, 4},  {4, 0, 1, 4},  {5, 0, -1, 1}, {7, 0, -1, 3}, {3, 0, -1, 8},
      {2, 0, -1, 8}, {8, 0, 1, 3},  {8, -1, 0, 2}, {4, 1, 0, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepSlot(slots, c.from, c.dx, c.dy), c.to)
        << "from " << c.from << " by " << c.dx << "," << c.dy;
  }
  EXPECT_EQ(StepSlot({}, 0, 1, 0), -1);
}

// The browser's slots as the game lays them out (pictures 0..15 in four rows of four, the home
// icon in the top-left corner, the previous- and next-set arrows under the last row), on
// screens where the arrows stand clear of the last row and where they overlap its bottom edge.
TEST(StepSlot, TheBrowserKeepsToItsRowsAndColumns) {
  constexpr int kHome = kBrowserHome, kPrevious = kBrowserLeft, kNext = kBrowserRight;
  struct Case {
    int from, dx, dy, to;
  } cases[] = {
      {kPrevious, 1, 0, kNext},  {kNext, -1, 0, kPrevious},  // along the arrows' row
      {kPrevious, 0, -1, 13},    {kNext, 0, -1, 14},         // up their columns
      {kPrevious, 0, 1, kPrevious}, {kNext, 0, 1, kNext},    // nothing below them
      {12, 0, 1, kPrevious},     {13, 0, 1, kPrevious},      // down onto the nearest arrow
      {14, 0, 1, kNext},         {15, 0, 1, kNext},
      {13, -1, 0, 12},           {13, 1, 0, 14},             // a row of pictures, not an arrow
      {14, 1, 0, 15},            {15, 1, 0, 15},
      {kHome, 0, 1, 0},          {kHome, 1, 0, 0},           // the first picture, not a row below
      {0, 0, -1, kHome},         {0, -1, 0, kHome},
      {0, 1, 0, 1},              {0, 0, 1, 4},
      {3, 1, 0, 3},              {3, 0, 1, 7},
      {5, 0, -1, 1},             {9, 0, 1, 13},
  };
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1600, 900},
                                      std::pair{2560, 1440}, std::pair{1024, 768},
                                      std::pair{2560, 1080}, std::pair{3840, 2160}}) {
    Layout layout = ComputeLayout(width, height);
    LayoutSetTitleBar(layout, height);
    LayoutSetHomeIcon(layout);
    LayoutSetLeftIcon(layout);
    LayoutSetRightIcon(layout);
    std::vector<SlotRect> slots;
    for (const BrowserHitEntry& e : layout.BrowserHitTable)
      slots.push_back(SlotRect{e.Left, e.Top, e.Right, e.Bottom});
    for (const Case& c : cases) {
      EXPECT_EQ(StepSlot(slots, c.from, c.dx, c.dy), c.to)
          << width << " x " << height << ": from " << c.from << " by " << c.dx << "," << c.dy;
    }
  }
}

}  // namespace
