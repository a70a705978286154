// Sprites made from part of an image (the pixels of that area, or nothing when it is not
// inside), images drawn onto sprites clipped at their edges, and the pixels read back.
#include "platform/sprite.h"

#include <gtest/gtest.h>

namespace {

// Each pixel says where it is: red x, green y, blue 7, alpha 200 - x.
platform::Image Numbered(int width, int height) {
  platform::Image image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Pixels are appended row by row, so pixel (x, y) starts at byte (y * width + x) * 4. Widths
      // must stay at 201 or below, or the alpha would wrap around.
      image.rgba.insert(image.rgba.end(), {std::uint8_t(x), std::uint8_t(y), 7,
                                           std::uint8_t(200 - x)});
    }
  }
  return image;
}

TEST(SpriteFromImageArea, CopiesExactlyTheAreaWithItsAlpha) {
  const platform::Image image = Numbered(12, 9);
  struct Case {
    // The whole image, an area in its middle, its last pixel alone, and its bottom three rows at
    // full width.
    int x, y, width, height;
  } cases[] = {{0, 0, 12, 9}, {5, 2, 4, 3}, {11, 8, 1, 1}, {0, 6, 12, 3}};
  for (const Case& c : cases) {
    platform::SpriteHandle sprite = platform::SpriteFromImageArea(
        image, c.x, c.y, c.width, c.height, platform::Transparency::Alpha);
    ASSERT_TRUE(sprite) << c.x << "," << c.y;
    const platform::Image got = platform::SpriteToImage(*sprite);
    ASSERT_EQ(got.width, c.width);
    ASSERT_EQ(got.height, c.height);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        // For the area at 5,2 of size 4x3, the pixel x 3, y 2 is at byte (2 * 4 + 3) * 4 = 44 and
        // must hold red 8, green 4 and alpha 192.
        const std::uint8_t* p = &got.rgba[(std::size_t(y) * c.width + x) * 4];
        EXPECT_EQ(p[0], c.x + x);
        EXPECT_EQ(p[1], c.y + y);
        EXPECT_EQ(p[2], 7);
        EXPECT_EQ(p[3], 200 - (c.x + x));
      }
    }
  }
}

TEST(SpriteFromImageArea, AnOpaqueSpriteDropsTheAlpha) {
  platform::SpriteHandle sprite = platform::SpriteFromImageArea(Numbered(6, 4), 2, 1, 3, 2,
                                                                platform::Transparency::None);
  ASSERT_TRUE(sprite);
  const platform::Image got = platform::SpriteToImage(*sprite);
  // The source alphas here are 198 down to 196, so 255 shows that they were not carried over.
  for (std::size_t i = 0; i < got.rgba.size(); i += 4) EXPECT_EQ(got.rgba[i + 3], 255);
  EXPECT_EQ(got.rgba[0], 2);  // red: x of the area's first column
}

TEST(SpriteFromImageArea, AnAreaNotWhollyInsideMakesNoSprite) {
  const platform::Image image = Numbered(12, 9);
  struct Case {
    // Areas that start before the image, run past its right edge (9 + 4 > 12) or bottom (6 + 4 >
    // 9), are empty, or begin just beyond the last pixel. In the last one x + width does not fit
    // in an int, so a bounds check that simply adds them cannot be relied on.
    int x, y, width, height;
  } cases[] = {{-1, 0, 4, 4}, {0, -1, 4, 4}, {9, 0, 4, 4},  {0, 6, 4, 4},
               {0, 0, 0, 4},  {0, 0, 4, 0},  {12, 9, 1, 1}, {1, 1, 2147483647, 1}};
  for (const Case& c : cases) {
    EXPECT_FALSE(platform::SpriteFromImageArea(image, c.x, c.y, c.width, c.height,
                                               platform::Transparency::Alpha))
        << c.x << "," << c.y << " " << c.width << "x" << c.height;
  }
  // A 4x4 image needs 64 bytes and this one has 10. The single pixel asked for would fit in them,
  // yet the image is refused as a whole.
  const platform::Image shortPixels{4, 4, std::vector<std::uint8_t>(10, 0)};
  EXPECT_FALSE(platform::SpriteFromImageArea(shortPixels, 0, 0, 1, 1,
                                             platform::Transparency::Alpha));
}

TEST(SpriteDrawImage, ReplacesThePixelsClippedToTheSprite) {
  const platform::Image image = Numbered(3, 2);
  struct Case {
    // The 3x2 image on the 4x3 sprite: wholly inside, cut at the top left, cut at the right, one
    // column left, one corner pixel left, and twice entirely outside.
    int x, y;
  } cases[] = {{0, 0}, {-1, -1}, {2, 1}, {-2, 0}, {3, 2}, {4, 0}, {0, -2}};
  for (const Case& c : cases) {
    platform::SpriteHandle sprite = platform::SpriteCreate(4, 3);
    ASSERT_TRUE(sprite);
    // A known opaque background, so that pixels the image does not reach can be told from those it
    // replaces.
    platform::SpriteFillRect(*sprite, 0, 0, 4, 3, platform::Rgb{9, 9, 9});
    platform::SpriteDrawImage(*sprite, image, c.x, c.y);
    const platform::Image got = platform::SpriteToImage(*sprite);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        const std::uint8_t* p = &got.rgba[(std::size_t(y) * 4 + x) * 4];
        // With the image at -1,-1, sprite pixel 0,0 shows image pixel 1,1: red 1, green 1, alpha
        // 199.
        const int u = x - c.x, v = y - c.y;  // where in the image, if inside it
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " pixel " << x << ","
                                        << y);
        if (u >= 0 && u < 3 && v >= 0 && v < 2) {
          EXPECT_EQ(p[0], u);
          EXPECT_EQ(p[1], v);
          EXPECT_EQ(p[2], 7);
          // The image's own alpha arrives unchanged over an opaque background, so drawing
          // overwrites and does not blend.
          EXPECT_EQ(p[3], 200 - u);
        } else {
          EXPECT_EQ(p[0], 9);
          EXPECT_EQ(p[3], 255);
        }
      }
    }
  }
}

}  // namespace
