// A puzzle-set file of arbitrary bytes read as discovery reads it (header, thumbnails decoded
// into framed sprites), then every picture read by its offset.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/files.h"
#include "puzzle/puzzle_set.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = platform::TempFolder();
  static const std::string name = "fuzz-" + std::to_string(::getpid()) + ".ptro";
  if (!platform::WriteWholeFile(folder + name, std::span(data, size))) return 0;
  SetArt art;
  art.ThumbnailWidth = 38;
  art.ThumbnailHeight = 20;
  art.ThumbnailFrame = 4;
  std::optional<PuzzleSet> set = ReadSetFile(folder, name, art);
  if (set) {
    for (int i = 0; i < kSetPictureCount; ++i) {
      auto bytes = ReadPictureBytes(*set, folder, i);
      if (bytes && bytes->size() > size) __builtin_trap();  // never more than the file holds
    }
  }
  return 0;
}
