// The help and controls markup on arbitrary texts, drawn with the real font onto a panel-sized
// sprite, and once more over a measuring canvas with a narrow column.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/font.h"
#include "platform/sprite.h"
#include "screens/markup_text.h"
#include "screens/text_drawing.h"
#include "shipped_font.h"

namespace {

const platform::Font* TheFont() {
  static platform::FontHandle font = OpenShippedFont(32);
  return font.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  static platform::SpriteHandle panel = platform::SpriteCreate(1280, 720);
  // Turkish rules: the capitals of every word, dotted i included, go through the font too.
  DrawMarkupTextOnSprite(*panel, TheFont(), {0, 0, 128}, 40, 160, 1200, 60, text,
                         {255, 255, 255}, {255, 200, 0}, CaseRules::Turkic);

  MarkupCanvas canvas;
  canvas.Width = [](const std::string& word) { return int(word.size()) * 7; };
  canvas.Draw = [](const std::string& part, int x, int, platform::Rgb) {
    return x + int(part.size()) * 7;
  };
  DrawMarkupText(canvas, 10, 0, 60, 20, text, {}, {});
  return 0;
}
