/*
 * Two screen rows run the intro by counting steps: the first holds the picture, the second shifts
 * it by SplashStep and then enters the main menu. Both phases count in the same IntroFrames.
 */
#include "screens/splash.h"

#include "assets/assets.h"
#include "flow/screen_flow.h"
#include "screens/splash_view.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

constexpr int kSplashStillFrames = 100;  // shown still while IntroFrames has not exceeded this
constexpr int kSplashSlideFrames = 25;

void SplashStep(Game& game) {
  if (++game.Ui.IntroFrames > kSplashStillFrames) {
    EnterScreen(game, Screen::SplashSlide);
    // Left at 101, the count would already be past 25 and the slide would end on its first step,
    // without moving.
    game.Ui.IntroFrames = 0;
  }
}

void SplashSlideStep(Game& game) {
  // Counting from 0, steps 1 to 24 each shift the offset; step 25 shifts nothing and enters the
  // main menu.
  if (++game.Ui.IntroFrames < kSplashSlideFrames) {
    game.Ui.SplashOffset += game.Ui.SplashStep;
    return;
  }
  game.Ui.IntroFrames = 0;
  EnterScreen(game, Screen::MainMenu);
  SetAssetSprite(game, SplashSprite, nullptr);  // the intro is over
}

}  // namespace

// The intro takes no clicks: no pointer over it.
const ScreenRow kSplashRow = {.Id = Screen::Splash,
                              .Draw = DrawSplash,
                              .Step = SplashStep,
                              .HidesPointer = true,
                              .Music = kMenuMusic};

const ScreenRow kSplashSlideRow = {.Id = Screen::SplashSlide,
                                   .Draw = DrawSplashSlide,
                                   .Step = SplashSlideStep,
                                   .HidesPointer = true,
                                   .Music = kMenuMusic};
