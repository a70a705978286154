// The screen and sprite display rules, read back from the drawn frame.
#include "platform/screen.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>

#include "platform/input.h"
#include "platform/sprite.h"

namespace {

using platform::Blend;
using platform::Image;
using platform::Rgb;

struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Pixel& p) {
  return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

Pixel At(const Image& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
  return Pixel{p[0], p[1], p[2]};
}

Image Grab() {
  Image image;
  EXPECT_TRUE(platform::ScreenGrab(image));
  return image;
}

// An image of the given pixels in one row, each fully opaque unless its alpha is given.
Image Row(std::initializer_list<std::array<int, 4>> pixels) {
  Image image;
  image.width = int(pixels.size());
  image.height = 1;
  for (const auto& p : pixels)
    for (int c : p) image.rgba.push_back(std::uint8_t(c));
  return image;
}

class ScreenDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::InitSprite());
    Open(160, 90);
  }
  void Open(int width, int height) {
    platform::ScreenRequest request;
    request.kind = platform::WindowKind::Windowed;
    request.width = width;
    request.height = height;
    request.title = "screen test";
    ASSERT_TRUE(platform::ScreenOpen(request));
  }
  void TearDown() override {
    platform::ScreenSetBilinear(false);
    platform::ScreenClose();
    platform::InputPump();
    platform::InputClearWindowEvents();
  }
};

TEST_F(ScreenDisplay, OpensAtTheRequestedPixelSize) {
  EXPECT_TRUE(platform::ScreenIsOpen());
  EXPECT_EQ(platform::ScreenWidth(), 160);
  EXPECT_EQ(platform::ScreenHeight(), 90);
  const Image frame = Grab();
  EXPECT_EQ(frame.width, 160);
  EXPECT_EQ(frame.height, 90);
}

TEST_F(ScreenDisplay, TheSameSpriteIsBlendedInOneDrawAndOpaqueInTheNext) {
  // Half-transparent red over blue.
  platform::SpriteHandle sprite = platform::SpriteFromImage(
      Row({{255, 0, 0, 0}, {255, 0, 0, 255}}), platform::Transparency::Alpha);
  ASSERT_TRUE(sprite);
  platform::ScreenClear(Rgb{0, 0, 255});
  platform::ScreenDisplaySprite(*sprite, 0, 0, Blend::Alpha);
  platform::ScreenDisplaySprite(*sprite, 10, 0, Blend::Opaque);
  platform::ScreenDisplaySprite(*sprite, 20, 0, Blend::Alpha);
  const Image frame = Grab();
  EXPECT_EQ(At(frame, 0, 0), (Pixel{0, 0, 255}));   // transparent pixel, blended
  EXPECT_EQ(At(frame, 1, 0), (Pixel{255, 0, 0}));
  EXPECT_EQ(At(frame, 10, 0), (Pixel{255, 0, 0}));  // opaque: the colour, alpha ignored
  EXPECT_EQ(At(frame, 20, 0), (Pixel{0, 0, 255}));  // blended again
}

TEST_F(ScreenDisplay, AKeySpriteLeavesExactBlackOutIncludingBlackDrawnLater) {
  platform::SpriteHandle sprite = platform::SpriteFromImage(
      Row({{0, 0, 0, 255}, {1, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 0, 0}}),
      platform::Transparency::Key);
  ASSERT_TRUE(sprite);
  platform::ScreenClear(Rgb{0, 0, 255});
  platform::ScreenDisplaySprite(*sprite, 0, 0, Blend::Alpha);
  Image frame = Grab();
  EXPECT_EQ(At(frame, 0, 0), (Pixel{0, 0, 255}));
  EXPECT_EQ(At(frame, 1, 0), (Pixel{1, 0, 0}));  // not quite black: shown
  EXPECT_EQ(At(frame, 2, 0), (Pixel{0, 200, 0}));
  EXPECT_EQ(At(frame, 3, 0), (Pixel{0, 0, 255}));  // black with alpha 0 is black as well

  platform::SpriteFillRect(*sprite, 2, 0, 1, 1, Rgb{0, 0, 0});
  platform::ScreenClear(Rgb{0, 0, 255});
  platform::ScreenDisplaySprite(*sprite, 0, 0, Blend::Alpha);
  frame = Grab();
  EXPECT_EQ(At(frame, 2, 0), (Pixel{0, 0, 255}));
}

TEST_F(ScreenDisplay, ZoomedSpritesAreFilteredOnlyWithBilinearOn) {
  platform::SpriteHandle sprite = platform::SpriteFromImage(
      Row({{0, 0, 0, 255}, {255, 255, 255, 255}}), platform::Transparency::None);
  ASSERT_TRUE(sprite);
  platform::SpriteSetDisplaySize(*sprite, 8, 1);
  for (bool bilinear : {false, true}) {
    platform::ScreenSetBilinear(bilinear);
    platform::ScreenClear(Rgb{0, 0, 255});
    platform::ScreenDisplaySprite(*sprite, 0, 0, Blend::Opaque);
    const Image frame = Grab();
    int between = 0;
    for (int x = 0; x < 8; ++x) {
      const int r = At(frame, x, 0).r;
      if (r != 0 && r != 255) ++between;
    }
    if (bilinear) EXPECT_GT(between, 0);
    else EXPECT_EQ(between, 0);
    EXPECT_EQ(At(frame, 8, 0), (Pixel{0, 0, 255}));  // drawn at its display size
  }
}

TEST_F(ScreenDisplay, SpritesShowAgainAfterTheScreenIsReopened) {
  platform::SpriteHandle sprite = platform::SpriteCreate(4, 4);
  ASSERT_TRUE(sprite);
  platform::SpriteFillRect(*sprite, 0, 0, 4, 4, Rgb{200, 100, 50});
  platform::ScreenDisplaySprite(*sprite, 0, 0, Blend::Opaque);
  const std::uint64_t generation = platform::ScreenRendererGeneration();
  platform::ScreenClose();
  Open(320, 180);
  EXPECT_NE(platform::ScreenRendererGeneration(), generation);
  platform::ScreenClear(Rgb{0, 0, 0});
  platform::ScreenDisplaySprite(*sprite, 5, 5, Blend::Opaque);
  const Image frame = Grab();
  EXPECT_EQ(At(frame, 6, 6), (Pixel{200, 100, 50}));
  // Drawing onto the sprite afterwards shows the new pixels.
  platform::SpriteFillRect(*sprite, 0, 0, 1, 1, Rgb{1, 2, 3});
  platform::ScreenDisplaySprite(*sprite, 5, 5, Blend::Opaque);
  EXPECT_EQ(At(Grab(), 5, 5), (Pixel{1, 2, 3}));
}

// A sprite of one colour is drawn as a filled rectangle; it must look as the same sprite drawn
// from its texture does (a twin with one other pixel in its corner takes that path).
TEST_F(ScreenDisplay, OneColourSpritesLookAsTheirTextureWould) {
  constexpr Rgb kGround{23, 120, 181};
  struct Case {
    std::array<int, 4> colour;
    int size, displayWidth, displayHeight;
    Blend blend;
    Pixel expected;  // at the rectangle's centre; exact where no blending rounds
    bool exact;
  } cases[] = {
      {{0, 0, 0, 153}, 16, 160, 90, Blend::Alpha, {9, 48, 72}, false},  // the shadow, stretched
      {{200, 100, 50, 10}, 4, 4, 4, Blend::Opaque, {200, 100, 50}, true},
      {{200, 100, 50, 0}, 4, 6, 3, Blend::Alpha, {23, 120, 181}, true},
      {{200, 100, 50, 255}, 4, 6, 3, Blend::Alpha, {200, 100, 50}, true},
  };
  for (const Case& c : cases) {
    Image pixels{c.size, c.size, {}};
    for (int i = 0; i < c.size * c.size; ++i)
      for (int k : c.colour) pixels.rgba.push_back(std::uint8_t(k));
    platform::SpriteHandle uniform =
        platform::SpriteFromImage(pixels, platform::Transparency::Alpha);
    pixels.rgba[0] ^= 1;
    platform::SpriteHandle twin = platform::SpriteFromImage(pixels, platform::Transparency::Alpha);
    ASSERT_TRUE(uniform && twin);
    Pixel seen[2];
    for (int which = 0; which < 2; ++which) {
      platform::Sprite& sprite = which == 0 ? *uniform : *twin;
      platform::SpriteSetDisplaySize(sprite, c.displayWidth, c.displayHeight);
      platform::ScreenClear(kGround);
      platform::ScreenDisplaySprite(sprite, 0, 0, c.blend);
      const Image frame = Grab();
      seen[which] = At(frame, c.displayWidth / 2, c.displayHeight / 2);
      if (c.displayWidth < 160) {
        EXPECT_EQ(At(frame, c.displayWidth, 0), (Pixel{23, 120, 181}));
      }
      if (c.displayHeight < 90) {
        EXPECT_EQ(At(frame, 0, c.displayHeight), (Pixel{23, 120, 181}));
      }
    }
    SCOPED_TRACE(c.colour[3]);
    if (c.exact) {
      EXPECT_EQ(seen[0], c.expected);
    }
    EXPECT_NEAR(seen[0].r, seen[1].r, 1);
    EXPECT_NEAR(seen[0].g, seen[1].g, 1);
    EXPECT_NEAR(seen[0].b, seen[1].b, 1);
    EXPECT_NEAR(seen[0].r, c.expected.r, 1);
    EXPECT_NEAR(seen[0].g, c.expected.g, 1);
    EXPECT_NEAR(seen[0].b, c.expected.b, 1);
  }
}

TEST_F(ScreenDisplay, AnOpaqueSpriteShowsItsColoursBlendedOrNot) {
  platform::SpriteHandle sprite = platform::SpriteFromImage(
      Row({{255, 0, 0, 0}, {0, 200, 0, 90}, {1, 2, 3, 255}}), platform::Transparency::None);
  ASSERT_TRUE(sprite);
  // Drawn onto later with a half-transparent image: still shown opaque.
  platform::SpriteDrawImage(*sprite, Row({{9, 8, 7, 100}}), 2, 0);
  for (Blend blend : {Blend::Alpha, Blend::Opaque}) {
    platform::ScreenClear(Rgb{0, 0, 255});
    platform::ScreenDisplaySprite(*sprite, 0, 0, blend);
    const Image frame = Grab();
    EXPECT_EQ(At(frame, 0, 0), (Pixel{255, 0, 0}));
    EXPECT_EQ(At(frame, 1, 0), (Pixel{0, 200, 0}));
    EXPECT_EQ(At(frame, 2, 0), (Pixel{9, 8, 7}));
    EXPECT_EQ(At(frame, 3, 0), (Pixel{0, 0, 255}));
  }
}

TEST_F(ScreenDisplay, DrawingOntoAOneColourSpriteShowsTheNewPixels) {
  platform::SpriteHandle sprite = platform::SpriteCreate(4, 4);
  ASSERT_TRUE(sprite);
  platform::SpriteFillRect(*sprite, 0, 0, 4, 4, Rgb{200, 100, 50});
  platform::ScreenClear(Rgb{0, 0, 0});
  platform::ScreenDisplaySprite(*sprite, 0, 0, Blend::Alpha);
  EXPECT_EQ(At(Grab(), 3, 3), (Pixel{200, 100, 50}));
  platform::SpriteFillRect(*sprite, 3, 3, 1, 1, Rgb{1, 2, 3});
  platform::ScreenDisplaySprite(*sprite, 0, 0, Blend::Alpha);
  const Image frame = Grab();
  EXPECT_EQ(At(frame, 3, 3), (Pixel{1, 2, 3}));
  EXPECT_EQ(At(frame, 2, 3), (Pixel{200, 100, 50}));
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The limiter keeps 60 frames a second by sleeping: a wait that spun on the clock for the last
// milliseconds of each frame would take a tenth of the thread's time.
TEST_F(ScreenDisplay, TheFrameCapSleepsUntilEachFrameIsDue) {
  constexpr int kFrames = 30;
  platform::ScreenSetFrameCap(60);
  platform::ScreenPresent();  // the schedule starts here
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuSeconds();
  for (int frame = 0; frame < kFrames; ++frame) {
    platform::ScreenClear({std::uint8_t(frame), 0, 0});
    ASSERT_TRUE(platform::ScreenPresent());
  }
  const double cpu = ThreadCpuSeconds() - cpuStart;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  platform::ScreenSetFrameCap(0);
  EXPECT_GE(wall, (kFrames - 0.5) / 60.0);
  EXPECT_LT(cpu, 0.03 * wall) << cpu * 1000 << " ms of CPU in " << wall * 1000 << " ms";
}

TEST_F(ScreenDisplay, AnImpossibleRequestLeavesNothingOpen) {
  platform::ScreenClose();
  platform::ScreenRequest request;
  request.kind = platform::WindowKind::Windowed;
  request.width = 0;
  request.height = 90;
  EXPECT_FALSE(platform::ScreenOpen(request));
  EXPECT_FALSE(platform::ScreenIsOpen());
  EXPECT_FALSE(platform::ScreenActive());
}

}  // namespace
