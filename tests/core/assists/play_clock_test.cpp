// The play clock over simulated frames: what it counts against the time that really was
// played, frame by frame.
#include "assists/play_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/random.h"

namespace {

// Ten minutes of frames of uneven length (10 to 40 ms, now and then a 100 ms sleep while
// inactive), switching between counting and not every few seconds: the count is the sum of the
// frames that began counting, and stays within a frame of it however the stretches fall.
TEST(PlayClock, TenMinutesCountedWithinAFrame) {
  platform::Rng rng;
  platform::RngSeed(rng, 99);
  PlayClock clock;
  std::uint64_t now = 1000;
  std::uint64_t played = 0;
  bool counting = false;
  std::uint64_t nextSwitch = now;
  std::uint64_t longest = 0;
  while (now < 1000 + 10 * 60 * 1000) {
    if (now >= nextSwitch) {
      counting = !counting;
      nextSwitch = now + std::uint64_t(platform::RandomInt(rng, 200, 8000));
    }
    ClockFrame(clock, now, counting);
    const std::uint64_t frame =
        counting ? std::uint64_t(platform::RandomInt(rng, 10, 40))
                 : std::uint64_t(platform::RandomInt(rng, 0, 1) ? 100 : 16);
    longest = std::max(longest, frame);
    if (counting) played += frame;
    now += frame;
  }
  ClockFrame(clock, now, false);
  EXPECT_EQ(clock.CountedMs, played);
  EXPECT_GT(played, 60u * 1000u);
}

TEST(PlayClock, StartsFromTheKeptTimeAndSkipsWhatWasNotCounted) {
  PlayClock clock;
  ClockFrame(clock, 500, true);
  ClockReset(clock, 42000);  // a continued picture
  ClockFrame(clock, 600, true);
  EXPECT_EQ(clock.CountedMs, 42000u);  // the frame before the reset is not this picture's
  ClockFrame(clock, 616, false);
  EXPECT_EQ(clock.CountedMs, 42016u);
  ClockFrame(clock, 5000, true);  // the in-game menu, inactive, the preview: nothing counted
  EXPECT_EQ(clock.CountedMs, 42016u);
  ClockFrame(clock, 4000, true);  // a clock that goes back counts nothing
  ClockFrame(clock, 4016, true);
  EXPECT_EQ(clock.CountedMs, 42032u);
}

}  // namespace
