// Text onto a sprite's natural pixels: the text's box filled with the back colour, the glyphs in
// the front colour. A missing font or an empty text draws nothing; what runs past the sprite's
// edge is clipped by the sprite.
#pragma once

#include <string>
#include <string_view>

#include "localisation/utf8.h"
#include "platform/font.h"
#include "platform/sprite.h"

platform::TextSize TextSizeOf(const platform::Font* font, const std::string& text);
// Returns the x just right of the text.
int DrawText(platform::Sprite& sprite, const platform::Font* font, const std::string& text, int x,
             int y, platform::Rgb front, platform::Rgb back);
// Centred on (centreX, middleY): x = centreX - width / 2, y = middleY - height / 2.
void DrawTextCentred(platform::Sprite& sprite, const platform::Font* font, const std::string& text,
                     int centreX, int middleY, platform::Rgb front, platform::Rgb back);
// The title of a panel: TitleFont, PanelBlue on White, centred with its middle at y = 60. A
// title wider than the band keeps clear of its edges (kTitleMargin to each side) takes the
// smaller font, so that a long one stays whole on a narrow dialog.
inline constexpr int kTitleMargin = 28;
void DrawPanelTitle(platform::Sprite& panel, const platform::Font* titleFont,
                    const platform::Font* smallerFont, const std::string& title);
// DrawMarkupText onto the sprite with the font and back colour, every word measured and drawn in
// capitals by the case rules (the markup itself is read as written); returns the y of the last
// line.
int DrawMarkupTextOnSprite(platform::Sprite& sprite, const platform::Font* font,
                           platform::Rgb back, int left, int top, int rightLimit, int lineHeight,
                           std::string_view text, platform::Rgb normal, platform::Rgb accent,
                           CaseRules rules);
