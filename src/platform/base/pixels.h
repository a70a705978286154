// Pictures and colours as the platform's readers, writers and drawing take them: plain records,
// so that a reader of one format needs none of the others.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// 4 bytes per pixel in memory order R, G, B, A; rows top-down without padding.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A colour, as images and everything drawn from them take it.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

}  // namespace platform
