// The swaps of the running picture since it was started or continued in this run, two cell
// indices each, with the place up to which they are in effect: what lies after it can be
// redone. Undoing a swap is the same exchange again, so an entry needs no more than its cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

struct SwapEntry {
  std::uint8_t First = 0;
  std::uint8_t Second = 0;
  bool operator==(const SwapEntry&) const = default;
};

// More swaps than any player makes on one picture; past it the oldest are forgotten, so the
// history never holds more than this many entries of two bytes.
inline constexpr std::size_t kSwapHistoryLimit = 1 << 16;

struct SwapHistory {
  std::deque<SwapEntry> Entries;
  std::size_t InEffect = 0;  // Entries[0 .. InEffect) are on the board
};

// A new swap: what could be redone is dropped.
void RecordSwap(SwapHistory& history, SwapEntry swap);
// The swap to exchange again to undo the last one in effect, which is no longer in effect.
std::optional<SwapEntry> TakeUndo(SwapHistory& history);
// The swap to exchange again to redo the first undone one, which is in effect again.
std::optional<SwapEntry> TakeRedo(SwapHistory& history);
void ClearHistory(SwapHistory& history);
