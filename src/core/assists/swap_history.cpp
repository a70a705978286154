/*
 * InEffect divides one queue into swaps done and swaps undone. Undo and redo only move that mark
 * and return the entry; the caller must make the exchange on the board.
 */
#include "assists/swap_history.h"

void RecordSwap(SwapHistory& history, SwapEntry swap) {
  history.Entries.resize(history.InEffect);
  if (history.Entries.size() >= kSwapHistoryLimit) history.Entries.pop_front();
  history.Entries.push_back(swap);
  // Taken from the size after the oldest entry may have gone, so the mark stays right at the
  // limit.
  history.InEffect = history.Entries.size();
}

std::optional<SwapEntry> TakeUndo(SwapHistory& history) {
  if (history.InEffect == 0) return std::nullopt;
  return history.Entries[--history.InEffect];
}

std::optional<SwapEntry> TakeRedo(SwapHistory& history) {
  if (history.InEffect >= history.Entries.size()) return std::nullopt;
  return history.Entries[history.InEffect++];
}

void ClearHistory(SwapHistory& history) {
  history.Entries.clear();
  history.InEffect = 0;
}
