#include "platform/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/sdl_internal.h"

namespace platform {

struct Font {
  TTF_Font* ttf = nullptr;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // FreeType reads from these
};

namespace {
int g_liveFonts = 0;  // for leak checks
}  // namespace

void FontDeleter::operator()(Font* font) const {
  if (!font) return;
  if (font->ttf) TTF_CloseFont(font->ttf);
  delete font;
  --g_liveFonts;
}

int LiveFontCount() { return g_liveFonts; }

bool FontSystemInit() { return TTF_WasInit() > 0 || TTF_Init() == 0; }

namespace {

// Point size and dots per inch of a slot: the scaling cancels out, so the character height
// stays about 4/3 x size pixels.
struct SlotMetrics {
  int points;
  unsigned dpi;
};
SlotMetrics Metrics(int size, float verticalScale) {
  if (!(verticalScale > 0.0f)) verticalScale = 1.0f;
  int points = int(std::lround(size / verticalScale));
  unsigned dpi = unsigned(std::lround(96.0f * verticalScale));
  return {points < 1 ? 1 : points, dpi < 1 ? 1u : dpi};
}

FontHandle Finish(TTF_Font* ttf, std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
  if (!ttf) return nullptr;
  TTF_SetFontStyle(ttf, TTF_STYLE_NORMAL);
  TTF_SetFontHinting(ttf, TTF_HINTING_NORMAL);
  FontHandle font(new Font);
  ++g_liveFonts;
  font->ttf = ttf;
  font->bytes = std::move(bytes);
  return font;
}

}  // namespace

FontHandle FontOpen(const std::string& path, int size, float verticalScale) {
  if (!FontSystemInit()) return nullptr;
  SlotMetrics m = Metrics(size, verticalScale);
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  return Finish(TTF_OpenFontDPIRW(rw, 1, m.points, m.dpi, m.dpi), nullptr);
}

FontHandle FontOpenMemory(std::shared_ptr<const std::vector<std::uint8_t>> bytes, int size,
                          float verticalScale) {
  if (!bytes || bytes->empty() || !FontSystemInit()) return nullptr;
  SlotMetrics m = Metrics(size, verticalScale);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
  if (!rw) return nullptr;
  return Finish(TTF_OpenFontDPIRW(rw, 1, m.points, m.dpi, m.dpi), std::move(bytes));
}

namespace {

// The next code point of a UTF-8 text; a byte that starts no valid sequence reads as U+FFFD, as
// the text renderer reads it.
std::uint32_t NextCodePoint(const std::string& text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return std::uint8_t(text[k]); };
  const std::uint8_t lead = byte(i++);
  if (lead < 0x80) return lead;
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0) return 0xFFFD;
  std::uint32_t c = lead & (0x3Fu >> more);
  for (int k = 0; k < more; ++k, ++i) {
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (byte(i) & 0x3Fu);
  }
  return c;
}

// SDL_ttf makes a text's surface taller by as many rows as its tallest glyph rises above the
// font's ascent (accents over capitals: E, U and N with their marks) and moves the baseline down
// by as much. The rows of that rise, so that every text can be placed by its baseline.
int RiseAboveAscent(TTF_Font* ttf, const std::string& utf8) {
  const int ascent = TTF_FontAscent(ttf);
  int top = ascent;
  for (std::size_t i = 0; i < utf8.size();) {
    int glyphTop = 0;
    if (TTF_GlyphMetrics32(ttf, NextCodePoint(utf8, i), nullptr, nullptr, nullptr, &glyphTop,
                           nullptr) == 0)
      top = std::max(top, glyphTop);
  }
  return top - ascent;
}

}  // namespace

// The box is the font's line height whatever the text holds, so lines of any words line up.
TextSize MeasureText(const Font& font, const std::string& utf8) {
  TextSize size;
  size.height = TTF_FontHeight(font.ttf);
  if (utf8.empty()) return size;
  int ignored = 0;
  if (TTF_SizeUTF8(font.ttf, utf8.c_str(), &size.width, &ignored) != 0) return TextSize{};
  return size;
}

int SpriteDrawText(Sprite& sprite, const Font& font, const std::string& utf8, int x, int y,
                   Rgb front, Rgb back) {
  if (utf8.empty() || !sprite.surface) return 0;
  SDL_Color fg{front.r, front.g, front.b, 255};
  SDL_Color bg{back.r, back.g, back.b, 255};
  // Shaded: antialiased against the back colour, which fills the whole text cell.
  SDL_Surface* text = TTF_RenderUTF8_Shaded(font.ttf, utf8.c_str(), fg, bg);
  if (!text) return 0;
  SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
  // The baseline goes on the box's baseline (y + ascent); a rise above the box draws over it.
  const int rise = std::clamp(RiseAboveAscent(font.ttf, utf8), 0,
                              std::max(0, text->h - TTF_FontHeight(font.ttf)));
  // In 64 bits: a box wholly off the sprite is not drawn, and no position near the int's edge
  // reaches SDL's clipping sums.
  const std::int64_t top = std::int64_t(y) - rise;
  if (top < sprite.surface->h && top + text->h > 0 && x < sprite.surface->w &&
      std::int64_t(x) + text->w > 0) {
    SDL_Rect to{x, int(top), text->w, text->h};
    SDL_BlitSurface(text, nullptr, sprite.surface, &to);
  }
  int width = text->w;
  SDL_FreeSurface(text);
  sprite.textureStale = true;
  return width;
}

int TextRise(const Font& font, const std::string& utf8) {
  return std::max(0, RiseAboveAscent(font.ttf, utf8));
}

bool FontHasGlyph(const Font& font, std::uint32_t codePoint) {
  return TTF_GlyphIsProvided32(font.ttf, codePoint) != 0;
}

}  // namespace platform
