// The confetti that falls over a finished picture until the player leaves for the main menu:
// scattered when the layout is computed, one step each frame of Completed.
#pragma once

#include <array>
#include <cstdint>

#include "platform/random.h"
#include "screens/sprite_numbers.h"

struct ConfettiParticle {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Speed = 0;
  std::int32_t Sprite = 0;  // a sprite number of ConfettiSprites
};

inline constexpr int kConfettiCount = 150;
inline constexpr std::array<int, 6> kConfettiSprites = {ConfettiSprite1, ConfettiSprite2,
                                                        ConfettiSprite3, ConfettiSprite4,
                                                        ConfettiSprite5, ConfettiSprite6};

// Lives for the whole run; a later celebration goes on from where the last one stopped.
using Confetti = std::array<ConfettiParticle, kConfettiCount>;

// Every particle above the top edge with a fast speed of 1..50.
void ScatterConfetti(Confetti& confetti, platform::Rng& rng, int screenWidth);
// One frame: each particle falls by its speed; one below the bottom (strictly past it) comes
// back at the top at a new place with a slow speed of 1..5.
void StepConfetti(Confetti& confetti, platform::Rng& rng, int screenWidth, int screenHeight);
