/*
 * Checks the rules of a tile puzzle's board of 16 columns and 9 rows: how cells are numbered and
 * hit, how tiles are shuffled, saved, restored, picked and swapped, how many are at home, and how
 * cells are revealed one by one. Tests start from a Board of their own that MakeTiles brings to a
 * known state, then drive it through the board functions. A mouse position first passes through
 * HitCell with kPlace, and the cell index that comes out goes to PickCell; SwapPicked is a
 * separate step after the second pick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "puzzle/board.h"

namespace {

// A board with every tile at home, laid out as on a 1024 x 768 screen (TileSize 64,
// BoardLeft 0, BoardTop 96) shifted 3 pixels right to catch a lost offset.
constexpr int kTile = 64, kLeft = 3, kTop = 96;
constexpr BoardPlace kPlace{kLeft, kTop, kTile};

// Gives the start that the tests count on: tile k in cell k, no cell picked and none shown, so
// that the first RevealNextCell shows cell 0.
void MakeTiles(Board& board) {
  PutTilesAtHome(board);
  ClearCellMarks(board);
}

// Every Home names a tile: the view draws the tile of a cell's Home.
void ExpectHomesNameTiles(const Board& board) {
  // A failed ASSERT leaves only this helper; the test that called it runs on.
  for (int k = 0; k < kBoardCells; ++k) ASSERT_LT(board.Cells[k].Home, kBoardCells) << k;
}

// Tallies how often each home occurs; a lost tile shows as 0 and a doubled one as 2. Each Home is
// used as an index into seen, so it has to be below kBoardCells.
void ExpectPermutation(const Board& board) {
  std::array<int, kBoardCells> seen{};
  for (const Tile& tile : board.Cells) ++seen[tile.Home];
  for (int k = 0; k < kBoardCells; ++k) EXPECT_EQ(seen[k], 1) << "home " << k;
}

struct Point {
  int x, y;
};
// The middle of the cell in column x and row y, 32 pixels from its edges, so the strict edge rule
// plays no part. Centre(0, 0) is (35, 128).
Point Centre(int x, int y) { return {kLeft + x * kTile + kTile / 2, kTop + y * kTile + kTile / 2}; }

TEST(Board, CellsAreNumberedDownEachColumnAndPlacedFromTheLayout) {
  Board board;
  MakeTiles(board);
  struct Case {
    int x, y, index;
  } cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 8, 8}, {1, 0, 9}, {15, 8, 143}};
  // The index is x * 9 + y, so column 1 starts at 9 and the last cell is 15 * 9 + 8 = 143.
  for (const Case& c : cases) {
    EXPECT_EQ(CellIndex(c.x, c.y), c.index);
    const CellRect rect = CellRectOf(kPlace, c.index);
    EXPECT_EQ(rect.Left, kLeft + c.x * kTile);
    EXPECT_EQ(rect.Top, kTop + c.y * kTile);
    // Right and Bottom are the Left and Top of the next cells, so neighbours share a line. HitCell
    // gives that line to neither of them.
    EXPECT_EQ(rect.Right, rect.Left + kTile);
    EXPECT_EQ(rect.Bottom, rect.Top + kTile);
    EXPECT_EQ(board.Cells[c.index].Home, c.index);
    EXPECT_EQ(HitCell(kPlace, Centre(c.x, c.y).x, Centre(c.x, c.y).y), c.index);
  }
}

TEST(Board, HitRuleIsStrictOnEveryEdge) {
  Board board;
  MakeTiles(board);
  const int right0 = kLeft + kTile;  // line between column 0 and column 1
  const int bottom0 = kTop + kTile;  // line between row 0 and row 1
  struct Case {
    int x, y, cell;
  } cases[] = {
      {right0, kTop + 10, -1},       {right0 - 1, kTop + 10, 0},    {right0 + 1, kTop + 10, 9},
      {kLeft + 10, bottom0, -1},     {kLeft + 10, bottom0 - 1, 0},  {kLeft + 10, bottom0 + 1, 1},
      {kLeft, kTop + 10, -1},        {kLeft + 1, kTop + 1, 0},      {kLeft + 10, kTop, -1},
      {1, 300, -1},                  {kLeft + 16 * kTile, 300, -1}, {500, kTop - 20, -1},
      {kLeft + 16 * kTile - 1, kTop + 9 * kTile - 1, 143},
  };
  // A point on a line belongs to no cell. The line right of column 0 is at x = 67, so 66 hits cell
  // 0, 67 hits nothing and 68 hits cell 9. The outer edges follow the same rule: x = 3 misses, and
  // the last pixel that hits is (1026, 671), in cell 143.
  for (const Case& c : cases) EXPECT_EQ(HitCell(kPlace, c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST(Board, ShuffleIsAPermutationAndEveryCellCanKeepOrLoseItsTile) {
  Board board;
  MakeTiles(board);
  platform::Rng rng;
  platform::RngSeed(rng, 2024);
  ShuffleBoard(board, rng);
  ExpectPermutation(board);
  ExpectHomesNameTiles(board);

  // Upward Fisher-Yates with j from 0 to i inclusive: each home is equally likely in each cell.
  // A bound one too small never leaves the last tile at home; one too large biases the start.
  constexpr int kRounds = 28800;  // 200 expected per home and cell
  std::array<int, kBoardCells> inFirst{}, inLast{};
  for (int round = 0; round < kRounds; ++round) {
    // Every round starts from the same order. Shuffling the result of the round before would blend
    // the rounds together and hide a bias in a single shuffle.
    PutTilesAtHome(board);
    ShuffleBoard(board, rng);
    ++inFirst[board.Cells[0].Home];
    ++inLast[board.Cells[kBoardCells - 1].Home];
  }
  for (int home = 0; home < kBoardCells; ++home) {
    // The count for one home spreads by about 14 around the expected 200, so both limits lie more
    // than five such spreads away: a fair shuffle stays inside, while a home that never or far too
    // often lands here falls outside.
    EXPECT_GT(inFirst[home], 120) << "home " << home << " in cell 0";
    EXPECT_LT(inFirst[home], 290) << "home " << home << " in cell 0";
    EXPECT_GT(inLast[home], 120) << "home " << home << " in cell 143";
    EXPECT_LT(inLast[home], 290) << "home " << home << " in cell 143";
  }
}

TEST(Board, ShuffleKeepsTheCellRectangles) {
  Board board;
  MakeTiles(board);
  platform::Rng rng;
  ShuffleBoard(board, rng);
  for (int k = 0; k < kBoardCells; ++k) {
    // Dividing by the nine rows gives the column and the remainder gives the row. Cell 143 is
    // column 15, row 8, so its corner is at 3 + 15 * 64 = 963 and 96 + 8 * 64 = 608.
    EXPECT_EQ(CellRectOf(kPlace, k).Left, kLeft + k / kBoardRows * kTile);
    EXPECT_EQ(CellRectOf(kPlace, k).Top, kTop + k % kBoardRows * kTile);
  }
}

// An arrangement lists, for each cell in index order, the home of the tile lying there. The
// highest home is 143, so a byte holds it.
std::array<std::uint8_t, kBoardCells> IdentityHomes() {
  std::array<std::uint8_t, kBoardCells> homes{};
  for (int k = 0; k < kBoardCells; ++k) homes[k] = static_cast<std::uint8_t>(k);
  return homes;
}

TEST(Board, RestoringASavedArrangementRebuildsExactlyThatBoard) {
  Board board;
  MakeTiles(board);
  auto homes = IdentityHomes();
  std::swap(homes[1], homes[9]);
  ASSERT_TRUE(RestoreArrangement(board, homes));
  EXPECT_EQ(board.Cells[0].Home, 0);
  EXPECT_EQ(board.Cells[1].Home, 9);
  EXPECT_EQ(board.Cells[9].Home, 1);
  ExpectHomesNameTiles(board);
  // The one exchange puts two tiles out of place: 144 - 2 = 142.
  EXPECT_EQ(CountTilesAtHome(board), 142);
  EXPECT_EQ(BoardArrangement(board), homes);
}

TEST(Board, ADamagedArrangementIsRefusedAndLeavesTheBoardAlone) {
  auto outOfRange = IdentityHomes();
  // The first value past the last home, 143.
  outOfRange[5] = 144;
  auto repeated = IdentityHomes();
  // Every value is in range here, but home 6 occurs twice and home 5 is missing.
  repeated[5] = 6;
  auto allZero = std::array<std::uint8_t, kBoardCells>{};
  for (const auto& homes : {outOfRange, repeated, allZero}) {
    Board board;
    MakeTiles(board);
    auto before = IdentityHomes();
    // The board must not start in home order, or a refused restore that reset the tiles would go
    // unnoticed. With cells 0 and 143 exchanged, a partly applied arrangement shows up as well,
    // since all three damaged ones begin with home 0.
    std::swap(before[0], before[143]);
    ASSERT_TRUE(RestoreArrangement(board, before));
    EXPECT_FALSE(RestoreArrangement(board, homes));
    EXPECT_EQ(BoardArrangement(board), before);
    ExpectHomesNameTiles(board);
  }
}

// One player action and what the board shows afterwards.
enum class Act { Left, Right, Commit };
struct Step {
  Act act;
  // Used by Left alone; Right and Commit act on the picks already made.
  Point at{0, 0};
};
struct PickCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<int> picked;  // cells with Selected 1, in index order
  int selectionCount;
  std::vector<std::pair<int, int>> homes;  // (cell, Home) after the steps
  bool swapped;                            // did the last commit exchange tiles
};

TEST(Board, PickingAndSwapping) {
  const Point a = Centre(0, 0), b = Centre(3, 5), c = Centre(15, 8);
  const Point onLine = {kLeft + kTile, kTop + 10}, outside = {1, 10};
  // CellIndex(3, 5) is 3 * 9 + 5 = 32.
  const int ai = 0, bi = CellIndex(3, 5), ci = 143;
  const PickCase cases[] = {
      {"one pick", {{Act::Left, a}}, {ai}, 1, {{ai, ai}}, false},
      {"same cell twice unpicks", {{Act::Left, a}, {Act::Left, a}, {Act::Commit}}, {}, 0,
       {{ai, ai}}, false},
      {"two picks are both marked before the commit", {{Act::Left, a}, {Act::Left, b}},
       {ai, bi}, 2, {{ai, ai}, {bi, bi}}, false},
      {"commit exchanges the pair", {{Act::Left, a}, {Act::Left, b}, {Act::Commit}}, {}, 0,
       {{ai, bi}, {bi, ai}}, true},
      {"order of picks does not matter", {{Act::Left, c}, {Act::Left, a}, {Act::Commit}}, {}, 0,
       {{ai, ci}, {ci, ai}}, true},
      {"right click unpicks a single pick", {{Act::Left, b}, {Act::Right}, {Act::Commit}}, {}, 0,
       {{bi, bi}}, false},
      {"right click with nothing picked", {{Act::Right}}, {}, 0, {}, false},
      {"right click with two picked", {{Act::Left, a}, {Act::Left, b}, {Act::Right}}, {ai, bi},
       2, {}, false},
      {"third pick ignored", {{Act::Left, a}, {Act::Left, b}, {Act::Left, c}}, {ai, bi}, 2,
       {}, false},
      {"first pick cannot be dropped with two picked",
       {{Act::Left, a}, {Act::Left, b}, {Act::Left, a}}, {ai, bi}, 2, {}, false},
      {"line between cells hits nothing", {{Act::Left, onLine}}, {}, 0, {}, false},
      {"gap beside the board hits nothing", {{Act::Left, outside}}, {}, 0, {}, false},
      {"a miss keeps the first pick", {{Act::Left, a}, {Act::Left, onLine}}, {ai}, 1, {},
       false},
      {"commit with one pick does nothing", {{Act::Left, a}, {Act::Commit}}, {ai}, 1,
       {{ai, ai}}, false},
      {"swap back restores", {{Act::Left, a}, {Act::Left, b}, {Act::Commit}, {Act::Left, b},
       {Act::Left, a}, {Act::Commit}}, {}, 0, {{ai, ai}, {bi, bi}}, true},
  };
  for (const PickCase& pc : cases) {
    SCOPED_TRACE(pc.name);
    Board board;
    MakeTiles(board);
    // Stays false when a case has no commit, and otherwise holds the result of the latest one.
    bool swapped = false;
    for (const Step& step : pc.steps) {
      switch (step.act) {
        // A click that misses reaches PickCell as -1 and must leave the selection as it was. The
        // results of PickCell and UnpickFirst are dropped here; EachPickReportsWhatItDid checks
        // them.
        case Act::Left: PickCell(board, HitCell(kPlace, step.at.x, step.at.y)); break;
        case Act::Right: UnpickFirst(board); break;
        case Act::Commit: swapped = SwapPicked(board); break;
      }
    }
    std::vector<int> picked;
    for (int k = 0; k < kBoardCells; ++k) {
      if (board.Cells[k].Selected) picked.push_back(k);
    }
    EXPECT_EQ(picked, pc.picked);
    EXPECT_EQ(board.SelectionCount, pc.selectionCount);
    // Only the cells that a case lists are compared; the permutation check below covers the whole
    // board for lost or doubled tiles.
    for (auto [cell, home] : pc.homes) EXPECT_EQ(board.Cells[cell].Home, home) << cell;
    EXPECT_EQ(swapped, pc.swapped);
    ExpectHomesNameTiles(board);
    ExpectPermutation(board);
  }
}

// The calls form one sequence, and each expected result depends on the picks left by the calls
// before it. Inserting or moving a line changes what the later ones should return.
TEST(Board, EachPickReportsWhatItDid) {
  Board board;
  MakeTiles(board);
  const int a = CellIndex(0, 0), b = CellIndex(3, 5), c = 143;
  EXPECT_EQ(PickCell(board, -1), PickResult::Ignored) << "a click on no cell";
  EXPECT_FALSE(UnpickFirst(board)) << "nothing picked";
  EXPECT_EQ(PickCell(board, a), PickResult::Picked);
  EXPECT_EQ(PickCell(board, a), PickResult::Unpicked);
  EXPECT_EQ(PickCell(board, a), PickResult::Picked);
  EXPECT_TRUE(UnpickFirst(board));
  EXPECT_EQ(PickCell(board, a), PickResult::Picked);
  EXPECT_EQ(PickCell(board, b), PickResult::Picked);
  EXPECT_EQ(PickCell(board, c), PickResult::Ignored) << "a third pick";
  EXPECT_EQ(PickCell(board, a), PickResult::Ignored) << "the first, with two picked";
  EXPECT_FALSE(UnpickFirst(board)) << "two picked";
  EXPECT_EQ(board.SelectionCount, 2);
}

TEST(Board, TheHomeCountFollowsEveryExchange) {
  Board board;
  MakeTiles(board);
  auto homes = IdentityHomes();
  // Two separate exchanges leave four tiles out, so 140 are at home at the start. The points below
  // lie in cells 10, 20, 30 and 50.
  std::swap(homes[10], homes[20]);
  std::swap(homes[30], homes[40]);
  ASSERT_TRUE(RestoreArrangement(board, homes));
  const Point p10 = Centre(1, 1), p20 = Centre(2, 2), p30 = Centre(3, 3), p50 = Centre(5, 5);
  struct Pair {
    Point first, second;
    int atHome;
  } pairs[] = {
      {p10, p20, 142},  // each other's homes: both placed, +2
      {p30, p50, 141},  // one tile at home moved away, the other still out
      {p50, p30, 142},
  };
  // The pairs build on each other. The first brings 140 to 142. The second moves tile 50 to cell
  // 30 and tile 40 to cell 50, which loses one, and the third undoes that.
  for (const Pair& pair : pairs) {
    PickCell(board, HitCell(kPlace, pair.first.x, pair.first.y));
    PickCell(board, HitCell(kPlace, pair.second.x, pair.second.y));
    ASSERT_TRUE(SwapPicked(board));
    EXPECT_EQ(board.TilesAtHome, pair.atHome);
    // The running count must agree with a fresh count over all cells after every swap.
    EXPECT_EQ(board.TilesAtHome, CountTilesAtHome(board));
  }
}

TEST(Board, BuildInRevealsOneCellPerFrameInCellOrder) {
  Board board;
  MakeTiles(board);
  for (int frame = 0; frame < kBoardCells; ++frame) {
    ASSERT_FALSE(RevealNextCell(board)) << frame;
    EXPECT_TRUE(board.Cells[frame].Shown);
    // After the last cell there is no next one to look at.
    if (frame + 1 < kBoardCells) {
      EXPECT_FALSE(board.Cells[frame + 1].Shown) << frame;
    }
  }
  // The 144 calls above each show a cell and return false; it takes one more call to return true.
  EXPECT_TRUE(RevealNextCell(board)) << "the frame after the last cell ends the build-in";
}

}  // namespace
