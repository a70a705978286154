// Fonts opened from a TrueType file at a size and the display's dots per inch, text measuring
// and text drawn onto sprites with a front and a back colour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sprite.h"

namespace platform {

bool FontSystemInit();

struct Font;
struct FontDeleter {
  void operator()(Font* font) const;
};
using FontHandle = std::unique_ptr<Font, FontDeleter>;

// A font slot of size `size`: opened at the point size size / verticalScale (rounded) at
// 96 x verticalScale dots per inch, so its height is about 4/3 x size pixels at any scaling.
FontHandle FontOpen(const std::string& path, int size, float verticalScale);
// The same from a font file in memory; the font keeps the bytes alive as long as it lives.
FontHandle FontOpenMemory(std::shared_ptr<const std::vector<std::uint8_t>> bytes, int size,
                          float verticalScale);

struct TextSize {
  int width = 0, height = 0;
};
// The text's width and the font's line height, the height of every text's box.
TextSize MeasureText(const Font& font, const std::string& utf8);
// Draws the text in its box with the top-left corner at (x, y): the glyphs stand on the box's
// baseline, y + the font's ascent, and accents that rise above the box are drawn above it. The
// back colour fills the box. Returns the drawn width (0 for an empty text).
int SpriteDrawText(Sprite& sprite, const Font& font, const std::string& utf8, int x, int y,
                   Rgb front, Rgb back);
// How many rows the text's glyphs rise above its box (accents over capitals): a sprite that holds
// one line of text is this much taller, with the box drawn this far down, or the accents are cut.
int TextRise(const Font& font, const std::string& utf8);
// Whether the font has a glyph of its own for the character (else it draws a box).
bool FontHasGlyph(const Font& font, std::uint32_t codePoint);
// Leak checks: fonts alive.
int LiveFontCount();

}  // namespace platform
