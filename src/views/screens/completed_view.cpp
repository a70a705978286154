/*
 * Draws the played board first, then blends the confetti over it in list order, skipping a
 * particle whose sprite is missing.
 */
#include "screens/completed_view.h"

#include "assets/assets.h"
#include "platform/screen.h"
#include "puzzle/board_view.h"
#include "shell/game.h"

void DrawCompleted(const Game& game, DrawState& draw) {
  DrawBoard(game, draw);
  for (const ConfettiParticle& particle : game.Confetti) {
    if (platform::Sprite* sprite = AssetSprite(game, particle.Sprite)) {
      platform::ScreenDisplaySprite(*sprite, particle.X, particle.Y, platform::Blend::Alpha);
    }
  }
}
