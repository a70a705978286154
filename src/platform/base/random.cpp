/*
 * Seeds a 64-bit engine, from a given number or from system entropy mixed with the clock, and
 * draws unbiased integers from it.
 */
#include "platform/random.h"

#include <chrono>

namespace platform {

void RngSeed(Rng& rng, std::uint64_t seed) { rng.engine.seed(seed); }

void RngSeedFromSystem(Rng& rng) {
  std::random_device device;
  std::uint64_t seed = (std::uint64_t(device()) << 32) ^ device();
  seed ^= static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  rng.engine.seed(seed);
}

int RandomInt(Rng& rng, int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t range = std::uint64_t(std::int64_t(hi) - std::int64_t(lo)) + 1;
  // Reject the top partial bucket so every value is equally likely.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % range + 1) % range;
  std::uint64_t draw;
  // For 1 to 6 the range is 6 and the four highest draws are repeated; a power of two repeats
  // none.
  do {
    draw = rng.engine();
  } while (draw > limit);
  return static_cast<int>(std::int64_t(lo) + std::int64_t(draw % range));
}

}  // namespace platform
