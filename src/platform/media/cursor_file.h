// Windows cursor files (.cur): an ICO container whose entries carry a hotspot and hold a BMP
// (device-independent bitmap with an AND mask) or a PNG image. Our own reader, since the
// window system's pointer is replaced by a colour pointer on every platform.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/image.h"

namespace platform {

// Larger cursors are refused before any pixel memory is taken.
inline constexpr int kMaxCursorSide = 256;

struct CursorImage {
  Image image;  // RGBA, alpha 0 where the cursor is transparent
  int hotX = 0, hotY = 0;
};

// The first entry of the file that decodes; nothing when no entry does. Any bytes are safe.
std::optional<CursorImage> ParseCursorFile(std::span<const std::uint8_t> bytes);
// Reads and parses the file at `path`; nothing when it is missing or bad.
std::optional<CursorImage> LoadCursorFile(const std::string& path);

}  // namespace platform
