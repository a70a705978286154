// The markup of the help and controls texts: words wrapped between a left margin and a right
// limit, "n{K}" words moving K lines down, "c{ ... }" stretches in the accent colour.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/image.h"

// What the markup needs of a font and a sprite, so that the word logic can be tested alone.
struct MarkupCanvas {
  std::function<int(const std::string& text)> Width;
  // Draws the text with its box's top-left corner at (x, y); returns the x just right of it.
  std::function<int(const std::string& text, int x, int y, platform::Rgb front)> Draw;
};

// Every x and y handed to the canvas, and the y returned, lie within +-kMarkupPositionLimit: far
// beyond any sprite, and far enough inside the int's range that what the drawing adds to a
// position (a rise, a width, a line) cannot overflow, whatever the text's line commands.
inline constexpr int kMarkupPositionLimit = 1 << 24;

// Returns the y of the last line. An empty text draws nothing and returns top.
int DrawMarkupText(const MarkupCanvas& canvas, int left, int top, int rightLimit, int lineHeight,
                   std::string_view text, platform::Rgb normal, platform::Rgb accent);
