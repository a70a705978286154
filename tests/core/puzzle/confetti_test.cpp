/*
 * Checks the falling confetti: ScatterConfetti places the particles above the screen with speeds
 * up to 50, and StepConfetti moves each by its speed once per frame. A particle that passes the
 * bottom returns to the top with a new position, a speed of 1 to 5 and a sprite from
 * kConfettiSprites.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle/completion.h"

namespace {

bool IsConfettiSprite(int sprite) {
  return std::find(kConfettiSprites.begin(), kConfettiSprites.end(), sprite) !=
         kConfettiSprites.end();
}

TEST(Confetti, ScatterPutsEveryParticleAboveTheTopWithAFastBurst) {
  platform::Rng rng;
  platform::RngSeed(rng, 7);
  Confetti confetti;
  ScatterConfetti(confetti, rng, 1920);
  int fastest = 0;
  for (const ConfettiParticle& particle : confetti) {
    EXPECT_EQ(particle.Y, -16);
    EXPECT_GE(particle.X, 0);
    EXPECT_LE(particle.X, 1920);
    EXPECT_GE(particle.Speed, 1);
    EXPECT_LE(particle.Speed, 50);
    EXPECT_TRUE(IsConfettiSprite(particle.Sprite)) << particle.Sprite;
    fastest = std::max(fastest, particle.Speed);
  }
  // 150 draws from 1..50: a burst far faster than the restarts' 1..5.
  EXPECT_GT(fastest, 20);
}

TEST(Confetti, StepFallsAndRestartsOnlyStrictlyBelowTheBottom) {
  struct Case {
    int y, speed;
    bool restarts;
    int yAfter;  // when it does not restart
  };
  const Case cases[] = {
      {-16, 3, false, -13},
      {1070, 10, false, 1080},  // lands exactly on ScreenHeight: still falling
      {1080, 1, true, 0},       // one more frame takes it past the bottom
      {1075, 50, true, 0},
  };
  platform::Rng rng;
  platform::RngSeed(rng, 11);
  for (const Case& c : cases) {
    Confetti confetti;
    // The fields are X, Y, Speed and Sprite. All particles are alike, so looking at the first is
    // enough.
    for (ConfettiParticle& particle : confetti) particle = {500, c.y, c.speed, 84};
    StepConfetti(confetti, rng, 1920, 1080);
    const ConfettiParticle& particle = confetti[0];
    if (c.restarts) {
      EXPECT_EQ(particle.Y, -16) << c.y;
      EXPECT_GE(particle.Speed, 1);
      EXPECT_LE(particle.Speed, 5) << "restarts come back slow";
      EXPECT_TRUE(IsConfettiSprite(particle.Sprite));
    } else {
      EXPECT_EQ(particle.Y, c.yAfter) << c.y;
      EXPECT_EQ(particle.Speed, c.speed);
      EXPECT_EQ(particle.X, 500);
      EXPECT_EQ(particle.Sprite, 84);
    }
  }
}

TEST(Confetti, RestartsCoverTheWholeWidthIncludingTheRightEdge) {
  platform::Rng rng;
  platform::RngSeed(rng, 3);
  const int width = 4;
  bool seenX[width + 1] = {};
  bool seenSpeed[6] = {};
  bool seenSprite[6] = {};
  Confetti confetti;
  for (int round = 0; round < 20; ++round) {
    // One step takes Y from 100 to 101, past the height of 100, so every particle restarts in
    // every round.
    for (ConfettiParticle& particle : confetti) particle = {0, 100, 1, 82};
    StepConfetti(confetti, rng, width, 100);
    for (const ConfettiParticle& particle : confetti) {
      ASSERT_GE(particle.X, 0);
      ASSERT_LE(particle.X, width);
      ASSERT_GE(particle.Speed, 1);
      ASSERT_LE(particle.Speed, 5);
      seenX[particle.X] = true;
      seenSpeed[particle.Speed] = true;
      // Turns the sprite into an index from 0 to 5, which needs the six sprite numbers to be
      // consecutive with the lowest first.
      seenSprite[particle.Sprite - kConfettiSprites[0]] = true;
    }
  }
  // Twenty rounds of 150 restarts make 3000 draws for five positions, five speeds and six sprites,
  // so a value still unseen points to a wrong range and not to chance.
  for (int x = 0; x <= width; ++x) EXPECT_TRUE(seenX[x]) << x;
  for (int s = 1; s <= 5; ++s) EXPECT_TRUE(seenSpeed[s]) << s;
  for (int r = 0; r < 6; ++r) EXPECT_TRUE(seenSprite[r]) << r;
}

TEST(Confetti, AfterTheBurstEveryParticleFallsSlowlyOnScreen) {
  platform::Rng rng;
  platform::RngSeed(rng, 99);
  Confetti confetti;
  ScatterConfetti(confetti, rng, 800);
  // Even a particle of speed 1 has left the 600 rows once after 700 frames.
  for (int frame = 0; frame < 700; ++frame) StepConfetti(confetti, rng, 800, 600);
  // The slowest particle goes from -16 to 601 in 617 frames and restarts there, so by now all have
  // a restart speed. Y may equal 600, since only a value above it restarts.
  for (const ConfettiParticle& particle : confetti) {
    EXPECT_LE(particle.Speed, 5);
    EXPECT_GE(particle.Y, -16);
    EXPECT_LE(particle.Y, 600);
  }
}

}  // namespace
