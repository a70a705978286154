// The history of swaps alone: what undo and redo give back after each kind of sequence, and
// its bound.
#include "assists/swap_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SwapHistory, UndoAndRedoSequences) {
  // Ops: a letter records the swap of that name, u undoes, r redoes, c clears (a picture
  // started or continued). Expected: the swaps in effect afterwards and what a redo would give.
  struct Case {
    const char* ops;
    const char* inEffect;
    char redo;  // 0: nothing to redo
  } cases[] = {
      {"", "", 0},
      {"u", "", 0},
      {"r", "", 0},
      {"ab", "ab", 0},
      {"abu", "a", 'b'},
      {"abuu", "", 'a'},
      {"abuuu", "", 'a'},
      {"abuur", "a", 'b'},
      {"abuurr", "ab", 0},
      {"abuurrr", "ab", 0},
      {"abucr", "", 0},
      {"abuc", "", 0},
      {"abuuc", "", 0},
      {"abuud", "d", 0},  // a new swap drops what could be redone
      {"abeuudr", "ad", 0},
      {"aur", "a", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ops);
    SwapHistory history;
    std::string board;  // the swaps in effect, as a model
    for (const char* op = c.ops; *op; ++op) {
      if (*op == 'u') {
        const auto swap = TakeUndo(history);
        ASSERT_EQ(bool(swap), !board.empty());
        if (swap) {
          EXPECT_EQ(char(swap->First), board.back());
          board.pop_back();
        }
      } else if (*op == 'r') {
        if (const auto swap = TakeRedo(history)) board.push_back(char(swap->First));
      } else if (*op == 'c') {
        ClearHistory(history);
        board.clear();
      } else {
        RecordSwap(history, SwapEntry{std::uint8_t(*op), std::uint8_t(*op + 1)});
        board.push_back(*op);
      }
    }
    EXPECT_EQ(board, c.inEffect);
    const auto redo = TakeRedo(history);
    EXPECT_EQ(redo ? char(redo->First) : char(0), c.redo);
  }
}

TEST(SwapHistory, HoldsAtMostItsLimitAndForgetsTheOldest) {
  SwapHistory history;
  const std::size_t total = kSwapHistoryLimit + 10;
  for (std::size_t i = 0; i < total; ++i)
    RecordSwap(history, SwapEntry{std::uint8_t(i % 144), std::uint8_t((i + 1) % 144)});
  EXPECT_EQ(history.Entries.size(), kSwapHistoryLimit);
  std::size_t undone = 0;
  std::optional<SwapEntry> last;
  while (const auto swap = TakeUndo(history)) {
    last = swap;
    ++undone;
  }
  EXPECT_EQ(undone, kSwapHistoryLimit);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->First, std::uint8_t(10 % 144));  // the ten oldest were forgotten
  EXPECT_EQ(sizeof(SwapEntry), 2u);
}

}  // namespace
