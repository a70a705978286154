/*
 * Checks platform fonts by measuring text, by asking for glyphs, and by drawing into a sprite and
 * reading the pixels back. Each test calls FontSystemInit first, so it can run alone, and repeated
 * calls in one process have to succeed as well. Fonts are opened from a path or from shared bytes.
 * The pixel tests go from SpriteCreate through SpriteDrawText to SpriteToImage and then index the
 * RGBA bytes by row and column.
 */
#include "platform/font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

// The font the game ships is this family; the installed copy serves the tests.
using test::kFontPath;

std::shared_ptr<const std::vector<std::uint8_t>> FontBytes() {
  auto bytes = test::ReadBytes(kFontPath);
  // EXPECT, not ASSERT, because gtest's ASSERT macros need a function returning void. After a
  // failure here the caller goes on with an empty buffer.
  EXPECT_FALSE(bytes.empty()) << kFontPath;
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

TEST(Font, CharacterHeightDoesNotFollowTheDisplayScaling) {
  ASSERT_TRUE(platform::FontSystemInit());
  auto bytes = FontBytes();
  for (int size : {60, 46, 40, 32}) {
    auto base = platform::FontOpenMemory(bytes, size, 1.0f);
    ASSERT_TRUE(base);
    int height = platform::MeasureText(*base, "PICTARO").height;
    // 4/3 pixels per point at 96 dpi: 60 gives 80 pixels, 32 gives 43.
    EXPECT_NEAR(height, size * 4.0 / 3.0, 1.5) << size;
    for (float scale : {1.25f, 1.5f, 2.0f}) {
      auto scaled = platform::FontOpenMemory(bytes, size, scale);
      ASSERT_TRUE(scaled);
      // Heights are whole pixels, so rounding at a fractional scale gets a leeway of 2.
      EXPECT_NEAR(platform::MeasureText(*scaled, "PICTARO").height, height, 2)
          << size << " at " << scale;
    }
  }
}

TEST(Font, FileAndMemoryGiveTheSameFontAndBadBytesNone) {
  ASSERT_TRUE(platform::FontSystemInit());
  auto fromFile = platform::FontOpen(kFontPath, 40, 1.0f);
  auto fromMemory = platform::FontOpenMemory(FontBytes(), 40, 1.0f);
  ASSERT_TRUE(fromFile);
  ASSERT_TRUE(fromMemory);
  auto a = platform::MeasureText(*fromFile, "Hello");
  auto b = platform::MeasureText(*fromMemory, "Hello");
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  // Two empty measurements would also be equal, so the width must be positive too.
  EXPECT_GT(a.width, 0);
  EXPECT_EQ(platform::MeasureText(*fromMemory, "").width, 0);

  auto junk = std::make_shared<const std::vector<std::uint8_t>>(test::Bytes("not a font file"));
  EXPECT_FALSE(platform::FontOpenMemory(junk, 40, 1.0f));
  EXPECT_FALSE(platform::FontOpenMemory(nullptr, 40, 1.0f));
  EXPECT_FALSE(platform::FontOpen("/no/such/font.ttf", 40, 1.0f));
}

TEST(Font, TextIsDrawnOpaqueOnTheBackColourIntoNaturalPixels) {
  ASSERT_TRUE(platform::FontSystemInit());
  auto font = platform::FontOpenMemory(FontBytes(), 40, 1.0f);
  ASSERT_TRUE(font);
  auto sprite = platform::SpriteCreate(300, 100);
  ASSERT_TRUE(sprite);
  // The cell is still expected at x 20, y 10 of the 300 x 100 pixels, though the sprite is shown
  // at a tenth of that.
  platform::SpriteSetDisplaySize(*sprite, 30, 10);  // zoom must not matter
  const platform::Rgb white{255, 255, 255}, navy{20, 43, 105};
  int width = platform::SpriteDrawText(*sprite, *font, "HIH", 20, 10, white, navy);
  auto size = platform::MeasureText(*font, "HIH");
  EXPECT_EQ(width, size.width);

  platform::Image pixels = platform::SpriteToImage(*sprite);
  auto at = [&](int x, int y) {
    // Four bytes per pixel, rows top-down: (20, 10) in a 300-wide image starts at byte (10 * 300 +
    // 20) * 4 = 12080.
    const std::uint8_t* p = pixels.rgba.data() + (std::size_t(y) * pixels.width + x) * 4;
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(5, 5)[3], 0) << "outside the text cell stays untouched";
  EXPECT_EQ(at(20, 10), (std::array<int, 4>{20, 43, 105, 255})) << "cell corner";
  EXPECT_EQ(at(20 + width - 1, 10 + size.height - 1), (std::array<int, 4>{20, 43, 105, 255}));
  // The cell is half open: 20 + width - 1 is its last column, 20 + width the first one outside.
  EXPECT_EQ(at(20 + width, 10)[3], 0);
  int whites = 0;
  for (int y = 10; y < 10 + size.height; ++y)
    for (int x = 20; x < 20 + width; ++x) {
      auto p = at(x, y);
      EXPECT_EQ(p[3], 255);
      // Adds 1 for a pure white pixel only; blended edge pixels do not count.
      whites += p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
  EXPECT_GT(whites, 50);
  EXPECT_EQ(platform::SpriteDrawText(*sprite, *font, "", 0, 0, white, navy), 0);
}

TEST(Font, HasGlyphForWhatTheFaceDrawsAndNotForWhatItLacks) {
  ASSERT_TRUE(platform::FontSystemInit());
  auto font = platform::FontOpen(kFontPath, 40, 1.0f);
  ASSERT_TRUE(font);
  // A, Ä, Ł, Ж, İ, ı, ß, × have glyphs; CJK, the capital sharp s and an emoji do not.
  for (std::uint32_t c : {0x41u, 0xC4u, 0x141u, 0x416u, 0x130u, 0x131u, 0xDFu, 0xD7u})
    EXPECT_TRUE(platform::FontHasGlyph(*font, c)) << std::hex << c;
  // 0x1F600 does not fit in 16 bits, so the lookup has to take whole code points.
  for (std::uint32_t c : {0x65E5u, 0x1E9Eu, 0x1F600u})
    EXPECT_FALSE(platform::FontHasGlyph(*font, c)) << std::hex << c;
}

}  // namespace

namespace {

// Rows of the image holding a letter's body in columns [x0, x1): pixels brighter than half way
// from the navy back colour to white.
struct InkRows {
  // Both stay -1 when no ink is found.
  int first = -1, last = -1;
};
InkRows InkIn(const platform::Image& image, int x0, int x1) {
  InkRows rows;
  for (int y = 0; y < image.height; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = image.rgba.data() + (std::size_t(y) * image.width + x) * 4;
      // Red runs from 20 (navy) to 255 (white), so half way is 137.5 and ink starts at 138. The
      // alpha test skips pixels no text cell has covered.
      if (p[3] == 255 && p[0] > 137) {
        // Rows are scanned top-down, so first is set once while last moves on with each inked row.
        if (rows.first < 0) rows.first = y;
        rows.last = y;
      }
    }
  return rows;
}

}  // namespace

TEST(Font, WordsWithAccentsStandOnTheBaselineOfTheirNeighbours) {
  ASSERT_TRUE(platform::FontSystemInit());
  auto bytes = FontBytes();
  // Letters with flat feet, so every word's letters end on the baseline itself.
  const char* const words[] = {"PLEIN", "\xC3\x89T\xC3\x89", "ni\xC3\xB1" "a", "L\xC3\x8DNEA",
                               "\xC3\x8ELE", "H\xC3\x84NDE", "Fen\xC3\xAAtre"};
  for (int size : {60, 46, 40, 32}) {
    auto font = platform::FontOpenMemory(bytes, size, 1.0f);
    ASSERT_TRUE(font);
    auto sprite = platform::SpriteCreate(1600, 200);
    ASSERT_TRUE(sprite);
    const platform::Rgb white{255, 255, 255}, navy{20, 43, 105};
    // Leaves 40 rows above the text box for accents that rise out of it.
    const int top = 40;
    std::vector<std::pair<int, int>> columns;
    int x = 0;
    for (const char* word : words) {
      const int width = platform::SpriteDrawText(*sprite, *font, word, x, top, white, navy);
      ASSERT_GT(width, 0) << word;
      columns.push_back({x, x + width});
      // The gap keeps one word's ink out of the next word's columns. All words must end within the
      // sprite's 1600 pixels, since InkIn does not clamp its columns.
      x += width + 20;
    }
    const platform::Image pixels = platform::SpriteToImage(*sprite);
    const InkRows plain = InkIn(pixels, columns[0].first, columns[0].second);
    // Without ink, last is -1 and the comparisons below would mean nothing.
    ASSERT_GE(plain.last, top) << size;
    for (std::size_t i = 1; i < columns.size(); ++i) {
      const InkRows accented = InkIn(pixels, columns[i].first, columns[i].second);
      // Fails if a word is moved down to make room for its accent.
      EXPECT_EQ(accented.last, plain.last) << words[i] << " at " << size;
      // The accent is drawn whole above the capitals, above the box if need be.
      EXPECT_LT(accented.first, plain.first) << words[i] << " at " << size;
      // Ink in row 0 could be an accent cut off by the sprite's top edge.
      EXPECT_GT(accented.first, 0) << words[i] << " at " << size;
    }
    // Every text's box is the font's line height, accents or not.
    EXPECT_EQ(platform::MeasureText(*font, words[1]).height,
              platform::MeasureText(*font, words[0]).height);
  }
}
