// A puzzle-set file of arbitrary bytes read as discovery reads it (its header), then shown as
// the browser shows it (thumbnails decoded into framed sprites, the title drawn on its bar with
// the real font), then every picture read by its offset.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/font.h"
#include "platform/sprite.h"
#include "puzzle/puzzle_set.h"
#include "screens/thumbnail_cache.h"
#include "shipped_font.h"

namespace {

const platform::Font* TitleFont() {
  static platform::FontHandle font = OpenShippedFont(40);
  return font.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = platform::TempFolder();
  static const std::string name = "fuzz-" + std::to_string(::getpid()) + ".ptro";
  static platform::SpriteHandle titleBar = platform::SpriteCreate(600, 100);
  if (!platform::WriteWholeFile(folder + name, std::span(data, size))) return 0;
  SetArt art;
  art.ThumbnailWidth = 38;
  art.ThumbnailHeight = 20;
  art.ThumbnailFrame = 4;
  art.TitleBarWidth = 300;
  art.TitleBarHeight = 50;
  art.TitleBarTemplate = titleBar.get();
  art.TitleFont = TitleFont();
  if (!art.TitleFont) __builtin_trap();
  std::optional<PuzzleSet> set = ReadSetFile(folder, name);
  if (set) {
    if (!MakeSetPictures(*set, art).Title) __builtin_trap();  // every set listed has its title bar
    for (int i = 0; i < kSetPictureCount; ++i) {
      auto bytes = ReadPictureBytes(*set, folder, i);
      if (bytes && bytes->size() > size) __builtin_trap();  // never more than the file holds
    }
  }
  return 0;
}
