/*
 * Gives the pixel size of a resolution index by reading it out of the table's own text, so that
 * the label and the size cannot differ.
 */
#include "display/resolution.h"

#include <charconv>
#include <cstring>

const char* const ResolutionTable[kResolutionCount] = {
    "1024x576",  "1280x720",  "1366x768",  "1920x1080", "2048x1152",
    "2560x1440", "2880x1620", "3200x1800", "3840x2160",
};

int ValidResolution(int index) {
  return index >= 0 && index < kResolutionCount ? index : kDefaultResolution;
}

PixelSize ResolutionSize(int index) {
  const char* text = ResolutionTable[ValidResolution(index)];
  const char* end = text + std::strlen(text);
  // Each table text needs its 'x': "1920x1080" is read as 1920 before it and 1080 after it.
  const char* x = std::strchr(text, 'x');
  PixelSize size;
  std::from_chars(text, x, size.Width);
  std::from_chars(x + 1, end, size.Height);
  return size;
}
