// The shipped font file, opened from memory at one size as the game opens it. A fuzz run
// without it would test nothing, so it traps.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/files.h"
#include "platform/font.h"

inline platform::FontHandle OpenShippedFont(int size) {
  auto bytes = platform::ReadWholeFile(PICTARO_FONT_PATH, 16u << 20);
  if (!bytes) __builtin_trap();
  auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
  platform::FontHandle font = platform::FontOpenMemory(shared, size, 1.0f);
  if (!font) __builtin_trap();
  return font;
}
