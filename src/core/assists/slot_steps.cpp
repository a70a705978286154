#include "assists/slot_steps.h"

#include <cstdlib>
#include <limits>

int StepSlot(std::span<const SlotRect> slots, int from, int dx, int dy) {
  if (slots.empty()) return -1;
  if (from < 0 || from >= int(slots.size())) return 0;
  auto centreX = [&](int i) {
    return (slots[std::size_t(i)].Left + slots[std::size_t(i)].Right) / 2;
  };
  auto centreY = [&](int i) {
    return (slots[std::size_t(i)].Top + slots[std::size_t(i)].Bottom) / 2;
  };
  // Within 45 degrees of the arrow first; only when nothing lies there, anything that way.
  for (bool cone : {true, false}) {
    int best = from;
    long long bestScore = std::numeric_limits<long long>::max();
    for (int i = 0; i < int(slots.size()); ++i) {
      const long long x = centreX(i) - centreX(from), y = centreY(i) - centreY(from);
      const long long along = x * dx + y * dy;
      const long long across = std::llabs(x * dy - y * dx);
      if (i == from || along <= 0 || (cone && across > along)) continue;
      const long long score = along + 3 * across;
      if (score < bestScore) {
        bestScore = score;
        best = i;
      }
    }
    if (best != from) return best;
  }
  return from;
}
