// The archive layer on arbitrary bytes as the game meets its archives: opened from a file,
// listed, and every entry extracted under the 4 MiB that language enumeration and the asset
// pictures read with, then the font entry under the font and sound capacity.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "assets/assets.h"
#include "platform/archive.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path =
      platform::TempFolder() + "fuzz-" + std::to_string(::getpid()) + ".data";
  if (!platform::WriteWholeFile(path, std::span(data, size))) return 0;
  platform::ArchiveHandle archive = platform::ArchiveOpen(path);
  if (!archive) return 0;
  auto entries = platform::ArchiveList(*archive);
  if (!entries) return 0;
  for (const platform::ArchiveEntry& entry : *entries) {
    auto bytes = platform::ArchiveExtract(*archive, entry.name, kPictureCapacity);
    if (bytes && bytes->size() > kPictureCapacity) __builtin_trap();
  }
  auto font = platform::ArchiveExtract(*archive, "BebasNeue-Regular.ttf", kFontOrSoundCapacity);
  if (font && font->size() > kFontOrSoundCapacity) __builtin_trap();
  return 0;
}
