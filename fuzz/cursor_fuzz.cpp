// A pointer file of arbitrary bytes: every entry tried as the window opening does, and a
// cursor that comes back is one the screen can turn into a pointer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto cursor = platform::ParseCursorFile(std::span(data, size));
  if (!cursor) return 0;
  const platform::Image& image = cursor->image;
  if (image.width <= 0 || image.height <= 0 || image.width > platform::kMaxCursorSide ||
      image.height > platform::kMaxCursorSide ||
      image.rgba.size() != std::size_t(image.width) * image.height * 4)
    __builtin_trap();
  return 0;
}
