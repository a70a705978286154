/*
 * Builds cursor files byte by byte in memory, so each test controls exactly which field is odd,
 * and checks what the parser makes of them. An image builder supplies a bitmap, the container
 * builder wraps it in a directory, and the parsed pixels are compared one at a time. The later
 * tests write the same bytes to a temporary folder, first to load them by path and then to open a
 * real window and ask whether it took the pointer.
 */
#include "platform/cursor_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/screen.h"
#include "test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as the format stores its numbers: 300 (0x012C) becomes 2C 01. Higher bits are
// dropped.
void Put16(Bytes& b, int v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

// The data is a whole stored image, either a bitmap header with its pixels or a PNG; the hotspot
// goes into the directory, not into the data.
struct Entry {
  int hotX, hotY;
  Bytes data;
  std::uint32_t offsetShift = 0;  // moves the recorded offset (a damaged directory)
};

// An ICO container of type 2 (cursor) with the entries' data after the directory.
Bytes CursorFile(const std::vector<Entry>& entries, int type = 2) {
  Bytes b;
  Put16(b, 0);
  Put16(b, type);
  Put16(b, int(entries.size()));
  // Data starts after the 6-byte header and 16 bytes per entry: at 22 for one entry, at 38 for
  // two.
  std::uint32_t offset = 6 + 16 * std::uint32_t(entries.size());
  for (const Entry& e : entries) {
    // Width, height, colour count and a reserved byte stay zero, so the sizes the tests expect can
    // only come from the image data itself.
    b.insert(b.end(), {0, 0, 0, 0});
    Put16(b, e.hotX);
    Put16(b, e.hotY);
    Put32(b, std::uint32_t(e.data.size()));
    Put32(b, offset + e.offsetShift);
    // Advances by the true size without the shift, so a damaged entry leaves the offsets of those
    // after it correct.
    offset += std::uint32_t(e.data.size());
  }
  for (const Entry& e : entries) b.insert(b.end(), e.data.begin(), e.data.end());
  return b;
}

Bytes BitmapHeader(int width, int height, int bits, std::uint32_t compression = 0,
                   std::uint32_t paletteCount = 0) {
  Bytes b;
  Put32(b, 40);
  Put32(b, std::uint32_t(width));
  // A cursor's bitmap records the colour rows and the mask rows together, so a height of 2 is
  // stored as 4.
  Put32(b, std::uint32_t(height * 2));
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, compression);
  for (int i = 0; i < 3; ++i) Put32(b, 0);
  // Zero stands for the full palette of the bit depth, which is two colours at 1 bit.
  Put32(b, paletteCount);
  Put32(b, 0);
  return b;
}

// 2 x 2, 32 bits: top row red (opaque), green (alpha 128); bottom row blue, clear. No mask.
Bytes Bitmap32() {
  Bytes b = BitmapHeader(2, 2, 32);
  // Rows bottom-up, pixels B, G, R, A.
  b.insert(b.end(), {255, 0, 0, 255, 0, 0, 0, 0});
  b.insert(b.end(), {0, 0, 255, 255, 0, 255, 0, 128});
  // AND mask, 4 bytes per row: ignored since the bitmap has alpha.
  b.insert(b.end(), {0xC0, 0, 0, 0, 0xC0, 0, 0, 0});
  return b;
}

// 2 x 2, 1 bit: palette black and white; top row white, black; bottom row black, white.
// The mask makes the top-right and bottom-left pixels transparent.
Bytes Bitmap1() {
  Bytes b = BitmapHeader(2, 2, 1);
  b.insert(b.end(), {0, 0, 0, 0, 255, 255, 255, 0});
  // Rows are padded to 4 bytes and the highest bit is the leftmost pixel, so 0x40 reads as 0, 1.
  b.insert(b.end(), {0x40, 0, 0, 0});  // bottom row: 0, 1
  b.insert(b.end(), {0x80, 0, 0, 0});  // top row: 1, 0
  b.insert(b.end(), {0x80, 0, 0, 0});  // mask bottom: transparent, opaque
  b.insert(b.end(), {0x40, 0, 0, 0});  // mask top: opaque, transparent
  return b;
}

// The pixel must lie inside the image, as nothing checks it here. Rows run top-down: in a 2-wide
// image, (1, 1) starts at byte (1 * 2 + 1) * 4 = 12.
std::array<int, 4> Px(const platform::Image& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(CursorFile, ThirtyTwoBitBitmapKeepsItsAlphaAndTheHotspot) {
  const auto cursor = platform::ParseCursorFile(CursorFile({{1, 0, Bitmap32()}}));
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->image.width, 2);
  EXPECT_EQ(cursor->image.height, 2);
  EXPECT_EQ(cursor->hotX, 1);
  EXPECT_EQ(cursor->hotY, 0);
  EXPECT_EQ(Px(cursor->image, 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
  // Green stays 255 at alpha 128: the colour is not multiplied by the alpha.
  EXPECT_EQ(Px(cursor->image, 1, 0), (std::array<int, 4>{0, 255, 0, 128}));
  EXPECT_EQ(Px(cursor->image, 0, 1), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_EQ(Px(cursor->image, 1, 1)[3], 0);
}

TEST(CursorFile, PalettedBitmapTakesItsTransparencyFromTheMask) {
  const auto cursor = platform::ParseCursorFile(CursorFile({{0, 1, Bitmap1()}}));
  ASSERT_TRUE(cursor);
  EXPECT_EQ(Px(cursor->image, 0, 0), (std::array<int, 4>{255, 255, 255, 255}));
  EXPECT_EQ(Px(cursor->image, 1, 0)[3], 0);
  EXPECT_EQ(Px(cursor->image, 0, 1)[3], 0);
  EXPECT_EQ(Px(cursor->image, 1, 1), (std::array<int, 4>{255, 255, 255, 255}));
  EXPECT_EQ(cursor->hotY, 1);
}

// The hotspot 7, 9 lies outside the 3 x 2 image and is clamped to its last column and row, 2, 1.
TEST(CursorFile, PngEntryIsDecodedAndAHotspotOutsideIsKeptOnTheImage) {
  const Bytes png = test::ReadBytes(test::DataPath("images/rgba_3x2.png"));
  ASSERT_FALSE(png.empty());
  const auto cursor = platform::ParseCursorFile(CursorFile({{7, 9, png}}));
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->image.width, 3);
  EXPECT_EQ(cursor->image.height, 2);
  EXPECT_EQ(cursor->hotX, 2);
  EXPECT_EQ(cursor->hotY, 1);
}

TEST(CursorFile, TheFirstEntryThatDecodesIsTaken) {
  // The shift points far past the end of the file. The top-left pixel then tells the entries
  // apart: white here, red in the good one.
  Entry broken{0, 0, Bitmap1(), 100000};
  const auto cursor = platform::ParseCursorFile(CursorFile({broken, {1, 1, Bitmap32()}}));
  ASSERT_TRUE(cursor);
  EXPECT_EQ(Px(cursor->image, 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
}

TEST(CursorFile, BadFilesGiveNothing) {
  Bytes paletteIndexOutside = BitmapHeader(2, 2, 1, 0, 1);  // one palette entry, index 1 used
  // Both pixels of each colour row use index 1, while the palette holds only index 0. Rows and
  // mask are complete, so length is no reason to refuse it.
  paletteIndexOutside.insert(paletteIndexOutside.end(), {0, 0, 0, 0, 0xC0, 0, 0, 0, 0xC0, 0, 0,
                                                         0, 0, 0, 0, 0, 0, 0, 0, 0});
  Bytes huge = BitmapHeader(300, 300, 32);
  // Pixels and mask are all there (300 mask bits pad to 40 bytes a row), which leaves the
  // dimensions as the reason for refusal.
  huge.resize(huge.size() + 300 * 300 * 4 + 300 * 40, 0);
  Bytes pixelsCut = Bitmap32();
  // Keeps the header and one of the two pixel rows. The directory records this shorter size, so
  // its bounds check alone cannot catch the cut.
  pixelsCut.resize(40 + 8);
  const Bytes cases[] = {
      {},
      {0, 0, 2, 0},
      CursorFile({}),
      CursorFile({{0, 0, Bitmap32()}}, 1),  // an icon, not a cursor
      CursorFile({{0, 0, Bitmap32(), 1000}}),
      CursorFile({{0, 0, BitmapHeader(0, 2, 32)}}),
      CursorFile({{0, 0, BitmapHeader(-2, 2, 32)}}),
      CursorFile({{0, 0, BitmapHeader(2, -2, 32)}}),
      CursorFile({{0, 0, BitmapHeader(2, 2, 32, 1)}}),
      CursorFile({{0, 0, BitmapHeader(2, 2, 16)}}),
      CursorFile({{0, 0, paletteIndexOutside}}),
      CursorFile({{0, 0, huge}}),
      CursorFile({{0, 0, pixelsCut}}),
      CursorFile({{0, 0, test::ReadBytes(test::DataPath("images/claims_20000x20000.png"))}}),
  };
  int index = 0;
  for (const Bytes& bytes : cases) EXPECT_FALSE(platform::ParseCursorFile(bytes)) << index++;
}

TEST(CursorFile, EveryTruncationIsSafeAndNeverGivesAnotherSize) {
  for (const Bytes& full : {CursorFile({{0, 0, Bitmap1()}}), CursorFile({{0, 0, Bitmap32()}})}) {
    for (std::size_t length = 0; length < full.size(); ++length) {
      const Bytes cut(full.begin(), full.begin() + std::ptrdiff_t(length));
      const auto cursor = platform::ParseCursorFile(cut);
      // The directory records the full size: a cut file never passes its bounds check.
      EXPECT_FALSE(cursor) << length;
    }
  }
}

TEST(CursorFile, AMissingFileGivesNothing) {
  test::TempFolder folder;
  EXPECT_FALSE(platform::LoadCursorFile(folder.path + "Pictaro.pointer"));
  test::WriteBytes(folder.path + "Pictaro.pointer", CursorFile({{0, 0, Bitmap32()}}));
  EXPECT_TRUE(platform::LoadCursorFile(folder.path + "Pictaro.pointer"));
}

// Opens a windowed screen with the pointer file and reports whether the custom pointer shows.
bool WindowGetsCustomPointer(const std::string& path) {
  platform::ScreenRequest request;
  request.kind = platform::WindowKind::Windowed;
  request.width = 64;
  request.height = 36;
  request.cursorPath = path;
  // Not ASSERT_TRUE, which needs a function returning void.
  EXPECT_TRUE(platform::ScreenOpen(request));
  platform::ScreenShowWindow();
  const bool custom = platform::ScreenHasCustomPointer();
  platform::ScreenClose();
  platform::InputPump();
  platform::InputClearWindowEvents();
  return custom;
}

// A bad pointer must not stop the window from opening: the helper expects ScreenOpen to succeed in
// both cases.
TEST(CursorFile, AMissingOrBadFileLeavesTheWindowTheArrow) {
  test::TempFolder folder;
  test::WriteText(folder.path + "bad.pointer", "not a cursor");
  ASSERT_TRUE(platform::InitSprite());
  EXPECT_FALSE(WindowGetsCustomPointer(folder.path + "missing.pointer"));
  EXPECT_FALSE(WindowGetsCustomPointer(folder.path + "bad.pointer"));
}

TEST(CursorFile, AGoodFileBecomesTheWindowsPointer) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // The variable may be unset, and a std::string must not be built from null.
  if (driver && std::string(driver) == "offscreen")
    GTEST_SKIP() << "the offscreen driver makes no pointers; tests/e2e runs this under X";
  test::TempFolder folder;
  test::WriteBytes(folder.path + "good.pointer", CursorFile({{0, 0, Bitmap32()}}));
  ASSERT_TRUE(platform::InitSprite());
  EXPECT_TRUE(WindowGetsCustomPointer(folder.path + "good.pointer"));
}

}  // namespace
