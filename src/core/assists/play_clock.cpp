#include "assists/play_clock.h"

void ClockFrame(PlayClock& clock, std::uint64_t nowMs, bool counting) {
  if (clock.LastCounting && nowMs > clock.LastMs) clock.CountedMs += nowMs - clock.LastMs;
  // Stored even when time runs backwards, so counting resumes from the newer, lower reading.
  clock.LastMs = nowMs;
  clock.LastCounting = counting;
}

void ClockReset(PlayClock& clock, std::uint64_t ms) {
  clock.CountedMs = ms;
  // LastMs is now stale; clearing the flag keeps the next frame from adding the time since then.
  clock.LastCounting = false;
}
