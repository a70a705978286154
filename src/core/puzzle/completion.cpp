/*
 * Moves a fixed set of particles down the screen and reuses each one that falls out. Both the
 * first scatter and the later restarts go through DropAtTop, differing only in the top speed they
 * pass.
 */
#include "puzzle/completion.h"

namespace {

constexpr std::int32_t kConfettiTop = -16;

void DropAtTop(ConfettiParticle& particle, platform::Rng& rng, int screenWidth, int maxSpeed) {
  particle.X = platform::RandomInt(rng, 0, screenWidth);
  particle.Y = kConfettiTop;
  particle.Speed = platform::RandomInt(rng, 1, maxSpeed);
  // The bounds 0 and 5 are the first and last index of the six sprites.
  particle.Sprite = kConfettiSprites[platform::RandomInt(rng, 0, 5)];
}

}  // namespace

void ScatterConfetti(Confetti& confetti, platform::Rng& rng, int screenWidth) {
  for (ConfettiParticle& particle : confetti) DropAtTop(particle, rng, screenWidth, 50);
}

void StepConfetti(Confetti& confetti, platform::Rng& rng, int screenWidth, int screenHeight) {
  for (ConfettiParticle& particle : confetti) {
    particle.Y += particle.Speed;
    if (particle.Y > screenHeight) DropAtTop(particle, rng, screenWidth, 5);
  }
}
