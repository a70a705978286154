/*
 * Measures and draws plain or marked-up text on sprites through the platform's font calls,
 * settling a null font or an empty text before those calls are reached. Centred text and panel
 * titles go through TextSizeOf and DrawText; marked-up text is laid out by DrawMarkupText, which
 * reaches the font and sprite through two callbacks.
 */
#include "screens/text_drawing.h"

#include "screens/colours.h"
#include "screens/markup_text.h"

platform::TextSize TextSizeOf(const platform::Font* font, const std::string& text) {
  if (!font || text.empty()) return {};
  return platform::MeasureText(*font, text);
}

int DrawText(platform::Sprite& sprite, const platform::Font* font, const std::string& text, int x,
             int y, platform::Rgb front, platform::Rgb back) {
  if (!font || text.empty()) return x;
  return x + platform::SpriteDrawText(sprite, *font, text, x, y, front, back);
}

void DrawTextCentred(platform::Sprite& sprite, const platform::Font* font, const std::string& text,
                     int centreX, int middleY, platform::Rgb front, platform::Rgb back) {
  platform::TextSize size = TextSizeOf(font, text);
  DrawText(sprite, font, text, centreX - size.width / 2, middleY - size.height / 2, front, back);
}

void DrawPanelTitle(platform::Sprite& panel, const platform::Font* titleFont,
                    const platform::Font* smallerFont, const std::string& title) {
  const int room = platform::SpriteWidth(panel) - 2 * kTitleMargin;
  // Only titleFont is measured: a title too wide for the smaller font as well is still drawn on
  // one line.
  const platform::Font* font =
      smallerFont && TextSizeOf(titleFont, title).width > room ? smallerFont : titleFont;
  DrawTextCentred(panel, font, title, platform::SpriteWidth(panel) / 2, 60, PanelBlue, White);
}

int DrawMarkupTextOnSprite(platform::Sprite& sprite, const platform::Font* font,
                           platform::Rgb back, int left, int top, int rightLimit, int lineHeight,
                           std::string_view text, platform::Rgb normal, platform::Rgb accent,
                           CaseRules rules) {
  if (!font) return top;
  MarkupCanvas canvas;
  // Width and Draw must change the case alike, or positions worked out from the measured widths
  // would not fit the glyphs drawn.
  canvas.Width = [font, rules](const std::string& word) {
    return TextSizeOf(font, UpperCaseUtf8(word, rules)).width;
  };
  canvas.Draw = [&](const std::string& part, int x, int y, platform::Rgb front) {
    return DrawText(sprite, font, UpperCaseUtf8(part, rules), x, y, front, back);
  };
  return DrawMarkupText(canvas, left, top, rightLimit, lineHeight, text, normal, accent);
}
