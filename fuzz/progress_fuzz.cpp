// A progress file of arbitrary bytes: read, and what is written back reads the same again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "puzzle/progress_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PuzzleSet set;
  ParseProgress(std::span(data, size), set);
  std::vector<std::uint8_t> written = EncodeProgress(set);
  PuzzleSet again;
  ParseProgress(written, again);
  for (int i = 0; i < kSetPictureCount; ++i) {
    // A saved game kept in memory is always one the board can rebuild.
    if (set.InProgress[i] != 0 && !IsPermutation(set.Arrangement[i])) __builtin_trap();
    if (again.InProgress[i] != set.InProgress[i] || again.Solved[i] != set.Solved[i] ||
        again.Arrangement[i] != set.Arrangement[i])
      __builtin_trap();
  }
  return written.size() == kProgressFileSize ? 0 : 1;
}
