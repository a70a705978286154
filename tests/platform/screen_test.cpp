// The screen and sprite display rules, read back from the drawn frame.
#include "platform/screen.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstring>

#include "platform/archive.h"
#include "platform/input.h"
#include "platform/sdl_internal.h"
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

// A picture drawn into an opaque sprite in bands as its rows come in, as a start cuts its
// tiles during the decode: after each band the screen shows the rows drawn so far over the
// sprite's colour, its texture takes each band's rows alone, and whatever else changes the
// sprite (a fill, a reopened screen) still shows whole.
TEST_F(ScreenDisplay, AnOpaqueSpriteDrawnInBandsShowsEachBandAndTakesOnlyItsRows) {
  constexpr int kW = 16, kH = 12;
  Image picture{kW, kH, std::vector<std::uint8_t>(std::size_t(kW) * kH * 4)};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      std::uint8_t* p = &picture.rgba[(std::size_t(y) * kW + x) * 4];
      p[0] = std::uint8_t(10 + y * 20), p[1] = std::uint8_t(x * 15), p[2] = 77, p[3] = 255;
    }
  const Pixel grey{90, 90, 90};
  struct Band {
    int from, to;
  };
  const struct {
    const char* what;
    std::vector<Band> bands;
  } cases[] = {
      {"one row, then four, then the rest", {{0, 1}, {1, 5}, {5, kH}}},
      {"the whole picture at once", {{0, kH}}},
      {"a row at a time", {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8},
                           {8, 9}, {9, 10}, {10, 11}, {11, 12}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::SpriteHandle sprite = platform::SpriteCreateOpaque(kW, kH, Rgb{90, 90, 90});
    ASSERT_TRUE(sprite);
    platform::ScreenPrepareSprite(*sprite);
    for (std::size_t n = 0; n < c.bands.size(); ++n) {
      const Band& band = c.bands[n];
      const std::uint64_t before = platform::TextureBytesUploaded();
      platform::SpriteDrawImageArea(*sprite, picture, 0, band.from, kW, band.to - band.from, 0,
                                    band.from);
      platform::ScreenPrepareSprite(*sprite);
      const std::uint64_t uploaded = platform::TextureBytesUploaded() - before;
      // The sprite was one colour before its first band, so that band remakes the texture.
      EXPECT_EQ(uploaded, std::uint64_t(kW) * 4 * (n == 0 ? kH : band.to - band.from))
          << "band " << n;
      platform::ScreenClear(Rgb{0, 0, 0});
      platform::ScreenDisplaySprite(*sprite, 0, 0, Blend::Opaque);
      EXPECT_EQ(platform::TextureBytesUploaded() - before, uploaded) << "display of a prepared sprite";
      const Image frame = Grab();
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          ASSERT_EQ(At(frame, x, y), y < band.to ? At(picture, x, y) : grey)
              << "at (" << x << ", " << y << ") after band " << n;
    }
  }

  // Rows drawn but not yet taken when something else changes the sprite or the screen.
  platform::SpriteHandle sprite = platform::SpriteCreateOpaque(kW, kH, Rgb{90, 90, 90});
  ASSERT_TRUE(sprite);
  platform::SpriteDrawImageArea(*sprite, picture, 0, 0, kW, 2, 0, 0);
  platform::ScreenPrepareSprite(*sprite);
  platform::SpriteDrawImageArea(*sprite, picture, 0, 2, kW, 3, 0, 2);
  platform::SpriteFillRect(*sprite, 0, kH - 1, kW, 1, Rgb{1, 2, 3});
  platform::ScreenClear(Rgb{0, 0, 0});
  platform::ScreenDisplaySprite(*sprite, 0, 0, Blend::Opaque);
  Image frame = Grab();
  EXPECT_EQ(At(frame, 5, 4), At(picture, 5, 4)) << "rows drawn before a fill";
  EXPECT_EQ(At(frame, 5, 5), grey);
  EXPECT_EQ(At(frame, 5, kH - 1), (Pixel{1, 2, 3}));
  platform::SpriteDrawImageArea(*sprite, picture, 0, 5, kW, 2, 0, 5);
  platform::ScreenClose();
  Open(160, 90);
  platform::ScreenClear(Rgb{0, 0, 0});
  platform::ScreenDisplaySprite(*sprite, 0, 0, Blend::Opaque);
  frame = Grab();
  EXPECT_EQ(At(frame, 5, 6), At(picture, 5, 6)) << "rows drawn before a reopen";
  EXPECT_EQ(At(frame, 5, 7), grey);
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The limiter keeps 60 frames a second by sleeping: a wait that spun on the clock for the last
// milliseconds of each frame would take a tenth of the thread's time.
TEST_F(ScreenDisplay, TheFrameCapSleepsUntilEachFrameIsDue) {
#ifdef _WIN32
  // Windows counts a thread's time in ticks of its clock interrupt (15.6 ms; 10 under Wine): a
  // tick at either end may land in the measure, so the frames are more and a tick each side
  // is allowed.
  constexpr int kFrames = 60;
  constexpr double kCpuTick = 0.0157;
#else
  constexpr int kFrames = 30;
  constexpr double kCpuTick = 0;
#endif
  // The window's first presentation makes its frame buffer, which may take longer than a
  // frame; the schedule starts with the next one.
  platform::ScreenPresent();
  platform::ScreenSetFrameCap(60);
  platform::ScreenPresent();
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
  EXPECT_LT(cpu, 0.03 * wall + 2 * kCpuTick)
      << cpu * 1000 << " ms of CPU in " << wall * 1000 << " ms";
}

// The whole natural texture, scaled and blended by the renderer on every display: how every
// sprite was shown before its texture was made at its display size and its transparent parts
// were left out.
void DisplayTheOldWay(platform::Sprite& sprite, int x, int y, Blend blend) {
  SDL_Renderer* renderer = platform::detail::ScreenRenderer();
  SDL_Surface* source = SDL_ConvertSurfaceFormat(sprite.surface, SDL_PIXELFORMAT_RGB888, 0);
  ASSERT_TRUE(source);
  const auto transparency = platform::Transparency(sprite.transparency);
  if (transparency == platform::Transparency::Key)
    SDL_SetColorKey(source, SDL_TRUE, SDL_MapRGB(source->format, 0, 0, 0));
  SDL_Texture* texture = SDL_CreateTextureFromSurface(
      renderer, transparency == platform::Transparency::Alpha ? sprite.surface : source);
  SDL_FreeSurface(source);
  ASSERT_TRUE(texture);
  const bool copy = blend == Blend::Opaque || transparency == platform::Transparency::None;
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const SDL_Rect to{x, y, platform::SpriteDisplayWidth(sprite),
                    platform::SpriteDisplayHeight(sprite)};
  SDL_RenderCopy(renderer, texture, nullptr, &to);
  SDL_DestroyTexture(texture);
}

// A picture to draw over: every pixel another colour.
Image Noise(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  std::uint32_t seed = 12345;
  for (int i = 0; i < width * height; ++i) {
    for (int c = 0; c < 3; ++c) {
      seed = seed * 1103515245u + 12345u;
      image.rgba.push_back(std::uint8_t(seed >> 24));
    }
    image.rgba.push_back(255);
  }
  return image;
}

// Grid art of another kind: dashed edges of varying opacity and a faint cross, or (lines) a
// diagonal too, whose visible parts are too many to draw apart.
Image PatternedGrid(int size, bool diagonal) {
  Image image;
  image.width = image.height = size;
  image.rgba.assign(std::size_t(size) * size * 4, 0);
  auto set = [&](int x, int y, int alpha) {
    std::uint8_t* p = &image.rgba[(std::size_t(y) * size + x) * 4];
    p[0] = std::uint8_t(40 + 3 * x), p[1] = 220, p[2] = std::uint8_t(250 - 2 * y);
    p[3] = std::uint8_t(alpha);
  };
  for (int i = 0; i < size; ++i) {
    const int alpha = i % 5 < 3 ? 60 + i : 0;  // dashes
    set(i, 0, alpha), set(i, 1, alpha / 2), set(i, size - 1, alpha);
    set(0, i, alpha), set(size - 1, i, alpha), set(size - 2, i, 255);
    set(i, size / 2, 20), set(size / 2, i, 20);
    if (diagonal) set(i, i, 200);
  }
  return image;
}

Image ShippedArt(const std::string& name) {
  platform::ArchiveHandle archive =
      platform::ArchiveOpen(std::string(PICTARO_DIST_DIR) + "/Pictaro.data");
  EXPECT_TRUE(archive);
  if (!archive) return {};
  std::optional<std::vector<std::uint8_t>> bytes =
      platform::ArchiveExtract(*archive, name, 1 << 24);
  EXPECT_TRUE(bytes) << name;
  if (!bytes) return {};
  std::optional<Image> image = platform::DecodeImage(*bytes);
  EXPECT_TRUE(image) << name;
  return image ? *image : Image{};
}

// Each sprite at its natural size and zoomed, inside the screen and across its corner, over a
// picture: the frame is the one the renderer drew when it scaled and blended the whole sprite
// on every display (exactly with the software renderer, whose filter the scaled textures are
// made with; within the rounding of one filter step with another renderer's); the sprite is
// scaled once, however often it is shown.
TEST_F(ScreenDisplay, SpritesLookAsWhenTheRendererScaledAndBlendedThemWhole) {
  platform::ScreenClose();
  Open(320, 200);
  platform::ScreenSetBilinear(true);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(platform::detail::ScreenRenderer(), &info);
  const int rounding = std::strcmp(info.name, "software") == 0 ? 0 : 6;
  platform::SpriteHandle under =
      platform::SpriteFromImage(Noise(320, 200), platform::Transparency::None);
  ASSERT_TRUE(under);
  struct Case {
    const char* name;
    Image image;
    platform::Transparency transparency;
    Blend blend;
  };
  const Image button = ShippedArt("button.png");
  const Case cases[] = {
      {"shipped grid", ShippedArt("grid.png"), platform::Transparency::Alpha, Blend::Alpha},
      {"dashed grid", PatternedGrid(48, false), platform::Transparency::Alpha, Blend::Alpha},
      {"grid with a diagonal", PatternedGrid(48, true), platform::Transparency::Alpha,
       Blend::Alpha},
      {"shipped button", button, platform::Transparency::Key, Blend::Alpha},
      {"opaque picture", Noise(40, 30), platform::Transparency::None, Blend::Opaque},
  };
  struct Place {
    int x, y;
    double zoom;
  };
  const Place places[] = {{11, 7, 1.0}, {5, 3, 0.75}, {9, 13, 1.37}, {-17, -9, 1.6},
                          {250, 150, 2.0}};
  for (const Case& c : cases) {
    platform::SpriteHandle sprite = platform::SpriteFromImage(c.image, c.transparency);
    ASSERT_TRUE(sprite) << c.name;
    for (const Place& place : places) {
      const int width = std::max(1, int(c.image.width * place.zoom));
      const int height = std::max(1, int(c.image.height * place.zoom));
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width) + "x" +
                   std::to_string(height));
      platform::SpriteSetDisplaySize(*sprite, width, height);
      platform::ScreenDisplaySprite(*under, 0, 0, Blend::Opaque);
      DisplayTheOldWay(*sprite, place.x, place.y, c.blend);
      const Image expected = Grab();
      const int scaledBefore = platform::ScaledCopyCount();
      for (int frame = 0; frame < 3; ++frame) {
        platform::ScreenDisplaySprite(*under, 0, 0, Blend::Opaque);
        platform::ScreenDisplaySprite(*sprite, place.x, place.y, c.blend);
      }
      const Image shown = Grab();
      EXPECT_EQ(platform::ScaledCopyCount() - scaledBefore, place.zoom == 1.0 ? 0 : 1);
      int worst = 0;
      for (std::size_t i = 0; i < shown.rgba.size(); i += 4) {
        for (int k = 0; k < 3; ++k)
          worst = std::max(worst, std::abs(shown.rgba[i + k] - expected.rgba[i + k]));
      }
      EXPECT_LE(worst, rounding) << "with the " << info.name << " renderer";
    }
  }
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
