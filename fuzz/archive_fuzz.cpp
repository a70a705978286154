// The archive layer on arbitrary bytes: open from memory, list, and extract every entry under
// a small capacity, as the language and asset loaders do.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::ArchiveHandle archive = platform::ArchiveOpenMemory(std::span(data, size));
  if (!archive) return 0;
  auto entries = platform::ArchiveList(*archive);
  if (!entries) return 0;
  std::size_t total = 0;
  for (const platform::ArchiveEntry& entry : *entries) {
    auto bytes = platform::ArchiveExtract(*archive, entry.name, 1 << 20);
    if (bytes) total += bytes->size();
  }
  (void)platform::ArchiveExtract(*archive, "BebasNeue-Regular.ttf", 1 << 20);
  return total == SIZE_MAX ? 1 : 0;
}
