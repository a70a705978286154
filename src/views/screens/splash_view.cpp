#include "screens/splash_view.h"

#include "screens/main_menu_view.h"
#include "screens/panels.h"
#include "shell/game.h"

void DrawSplash(const Game& game, DrawState&) {
  ShowSprite(game, SplashSprite, 0, 0, platform::Blend::Opaque);
}

void DrawSplashSlide(const Game& game, DrawState&) {
  // The panel's black corners key out while the splash slides away.
  ShowMainMenu(game, platform::Blend::Alpha);
  ShowSprite(game, SplashSprite, 0, game.Ui.SplashOffset, platform::Blend::Opaque);
}
