// The finished picture: the switch to the completion music, the progress marked solved, and
// the confetti that falls over the picture until the player leaves for the main menu.
//
// For the other code:
//   when the layout is computed      ScatterConfetti(game)   (after ScreenWidth is known)
//   update phase, Completed (13)     ConfettiStep(game)
//   draw phase, Completed            DrawCompleted(game)
//   left click or Escape, Completed  EndCelebration(game), then back to the main menu
// CompletePicture is called by the swap commit.
#pragma once

#include <array>
#include <cstdint>

#include "platform/random.h"

struct ConfettiParticle {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Speed = 0;
  std::int32_t Sprite = 0;  // a sprite number of ConfettiSprites
};

inline constexpr int kConfettiCount = 150;
inline constexpr std::array<int, 6> kConfettiSprites = {82, 83, 84, 85, 86, 87};

// Lives for the whole run; a later celebration goes on from where the last one stopped.
using Confetti = std::array<ConfettiParticle, kConfettiCount>;

// Every particle above the top edge with a fast speed of 1..50.
void ScatterConfetti(Confetti& confetti, platform::Rng& rng, int screenWidth);
// One frame: each particle falls by its speed; one below the bottom (strictly past it) comes
// back at the top at a new place with a slow speed of 1..5.
void StepConfetti(Confetti& confetti, platform::Rng& rng, int screenWidth, int screenHeight);
