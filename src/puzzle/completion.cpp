/*
 * Ends a solved picture and animates the confetti over it. CompletePicture changes the music,
 * records the result and selects the completed screen; ConfettiStep then moves the particles,
 * DrawCompleted paints them over the board, and EndCelebration goes back to the menu music. The
 * particles in game.Confetti are reused: one that falls off the screen starts again at the top.
 */
#include "puzzle/completion.h"

#include "assets/assets.h"
#include "assists/assists.h"
#include "platform/screen.h"
#include "puzzle/board.h"
#include "puzzle/progress_file.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

// Negative, so that a particle starts above the screen's top edge and falls into view.
constexpr std::int32_t kConfettiTop = -16;

void DropAtTop(ConfettiParticle& particle, platform::Rng& rng, int screenWidth, int maxSpeed) {
  particle.X = platform::RandomInt(rng, 0, screenWidth);
  particle.Y = kConfettiTop;
  particle.Speed = platform::RandomInt(rng, 1, maxSpeed);
  particle.Sprite = kConfettiSprites[platform::RandomInt(rng, 0, 5)];
}

}  // namespace

void ScatterConfetti(Confetti& confetti, platform::Rng& rng, int screenWidth) {
  // All particles start at the same height, so the wide speed range is what spreads them out;
  // later drops use at most 5.
  for (ConfettiParticle& particle : confetti) DropAtTop(particle, rng, screenWidth, 50);
}

void StepConfetti(Confetti& confetti, platform::Rng& rng, int screenWidth, int screenHeight) {
  for (ConfettiParticle& particle : confetti) {
    particle.Y += particle.Speed;
    // On a screen 600 high, a particle at 600 stays and one at 601 restarts with a new column,
    // speed and sprite.
    if (particle.Y > screenHeight) DropAtTop(particle, rng, screenWidth, 5);
  }
}

void ScatterConfetti(Game& game) {
  ScatterConfetti(game.Confetti, game.Rng, game.ScreenWidth);
}

void CompletePicture(Game& game) {
  if (game.Settings.Music != 0) {
    StopMusic(game, kGameMusic);
    StartMusic(game, kCompleteMusic);
  }
  game.GridShown = 0;
  AssistsPictureCompleted(game);
  // Without a current set nothing is recorded, but the completed screen still follows.
  if (PuzzleSet* set = CurrentSet(game.PuzzleSetList)) RecordCompleted(*set, game.CurrentPicture);
  game.ScreenState = Screen::Completed;
}

void ConfettiStep(Game& game) {
  StepConfetti(game.Confetti, game.Rng, game.ScreenWidth, game.ScreenHeight);
}

void EndCelebration(Game& game) {
  if (game.Settings.Music == 0) return;
  if (MusicPlaying(game, kCompleteMusic)) StopMusic(game, kCompleteMusic);
  StartMusic(game, kMenuMusic);
}

void DrawCompleted(Game& game) {
  DrawBoard(game);
  for (const ConfettiParticle& particle : game.Confetti) {
    if (platform::Sprite* sprite = AssetSprite(game, particle.Sprite)) {
      platform::ScreenDisplaySprite(*sprite, particle.X, particle.Y, platform::Blend::Alpha);
    }
  }
}
