/*
 * Draws the pointer sprite alpha-blended at the position the caller gives.
 */
#include "screens/pointer_view.h"

#include "screens/panels.h"
#include "screens/sprite_numbers.h"

void DrawPointer(const Game& game, int x, int y) {
  ShowSprite(game, PointerSprite, x, y, platform::Blend::Alpha);
}
