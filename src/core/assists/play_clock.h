// The time played on a picture, from the clock readings of the frames: the time from one frame
// to the next counts when the first of them was counting (Playing, window active). A reading
// that goes backwards counts nothing.
#pragma once

#include <cstdint>

struct PlayClock {
  std::uint64_t CountedMs = 0;
  std::uint64_t LastMs = 0;
  bool LastCounting = false;
};

void ClockFrame(PlayClock& clock, std::uint64_t nowMs, bool counting);
// The running count goes on from `ms` at the next counting frame.
void ClockReset(PlayClock& clock, std::uint64_t ms);
