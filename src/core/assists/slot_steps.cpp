#include "assists/slot_steps.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

// A rectangle seen along the step (`along`) and across it, doubled so centres stay whole.
struct Span {
  long long Low = 0, High = 0;
  long long Centre2() const { return Low + High; }
};
struct Seen {
  Span Along, Across;
};

Seen SeenFrom(const SlotRect& r, int dx, int dy) {
  const Span x{r.Left, r.Right}, y{r.Top, r.Bottom};
  Seen seen = dx != 0 ? Seen{x, y} : Seen{y, x};
  const int sign = dx != 0 ? dx : dy;
  // Backwards along the step: mirrored, so that "that way" is always increasing.
  if (sign < 0) seen.Along = Span{-seen.Along.High, -seen.Along.Low};
  return seen;
}

bool CentreWithin(long long centre2, Span span) {
  return 2 * span.Low < centre2 && centre2 < 2 * span.High;
}

// The room between two spans, 0 when they touch or overlap.
long long Gap(Span a, Span b) { return std::max({0LL, b.Low - a.High, a.Low - b.High}); }

}  // namespace

int StepSlot(std::span<const SlotRect> slots, int from, int dx, int dy) {
  if (slots.empty()) return -1;
  if (from < 0 || from >= int(slots.size())) return 0;
  const Seen here = SeenFrom(slots[std::size_t(from)], dx, dy);
  // Ranked by: off the row (or column), the room to cross (across counting double off the row),
  // how far the centres lie apart across.
  using Rank = std::tuple<bool, long long, long long>;
  int best = from;
  Rank bestRank{};
  for (int i = 0; i < int(slots.size()); ++i) {
    const Seen there = SeenFrom(slots[std::size_t(i)], dx, dy);
    if (i == from || there.Along.Centre2() <= here.Along.Centre2()) continue;
    const bool inRow = CentreWithin(here.Across.Centre2(), there.Across) ||
                       CentreWithin(there.Across.Centre2(), here.Across);
    const long long along = std::max(0LL, there.Along.Low - here.Along.High);
    const long long room = inRow ? along : along + 2 * Gap(here.Across, there.Across);
    const Rank rank{!inRow, room, std::llabs(there.Across.Centre2() - here.Across.Centre2())};
    if (best == from || rank < bestRank) {
      best = i;
      bestRank = rank;
    }
  }
  return best;
}
