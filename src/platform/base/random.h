// The game's one random generator. Uniform integers are drawn by our own rejection step, so a
// seed gives the same numbers on every system and standard library.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

struct Rng {
  std::mt19937_64 engine{0x5eed};
};

void RngSeed(Rng& rng, std::uint64_t seed);
void RngSeedFromSystem(Rng& rng);
// A uniform integer from lo to hi, both inclusive (lo <= hi).
int RandomInt(Rng& rng, int lo, int hi);

}  // namespace platform
