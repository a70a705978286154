// What the view tests share: a 1920 x 1080 game laid out with the logo and plain templates of
// the natural sizes the builders assume, and a pixel's colour check.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "assets/assets.h"
#include "display/layout.h"
#include "platform/font.h"
#include "platform/sprite.h"
#include "shell/game.h"

namespace views_test {

inline bool Same(const platform::Image& image, int x, int y, platform::Rgb c) {
  const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
  return p[0] == c.r && p[1] == c.g && p[2] == c.b;
}

inline void Template(Game& game, int number, int width, int height) {
  SetAssetSprite(game, number, platform::SpriteCreate(width, height));
}

// The screen, the layout with the logo, the button pair (6, 7) and the menu panel (9).
inline void LayOut1080(Game& game) {
  ASSERT_TRUE(platform::FontSystemInit());
  game.ScreenWidth = 1920;
  game.ScreenHeight = 1080;
  game.Layout = ComputeLayout(1920, 1080);
  LayoutSetLogo(game.Layout, 1080, 960, 300);
  Template(game, 6, 520, 140);
  Template(game, 7, 520, 140);
  Template(game, 9, 640, 1060);
}

}  // namespace views_test
