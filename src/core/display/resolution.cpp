/*
 * Looks up window sizes by index and picks those that fit the desktop. An index is made valid
 * before it reaches the table, and entry 0 passes every fit test, so both searches end with a
 * usable entry.
 */
#include "display/resolution.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

const char* const ResolutionTable[kResolutionCount] = {
    "1024x576",  "1280x720",  "1366x768",  "1920x1080", "2048x1152",
    "2560x1440", "2880x1620", "3200x1800", "3840x2160",
};

int ValidResolution(int index) {
  return index >= 0 && index < kResolutionCount ? index : kDefaultResolution;
}

bool ResolutionFits(int index, WindowRoom room) {
  const PixelSize usable = room.Usable;
  if (index == 0 || usable.Width <= 0 || usable.Height <= 0) return true;
  const PixelSize size = ResolutionSize(index);
  // In 64 bits: a frame reported absurdly large must not wrap round into a fit.
  return std::int64_t(size.Width) + std::max(room.Frame.Width, 0) <= usable.Width &&
         std::int64_t(size.Height) + std::max(room.Frame.Height, 0) <= usable.Height;
}

int FittingResolution(int index, WindowRoom room) {
  index = ValidResolution(index);
  if (ResolutionFits(index, room)) return index;
  // The last fit is the largest only because the table runs from small to large; new entries must
  // keep that order.
  int largest = 0;
  for (int i = 0; i < kResolutionCount; ++i)
    if (ResolutionFits(i, room)) largest = i;
  return largest;
}

int NextFittingResolution(int index, WindowRoom room) {
  int next = ValidResolution(index);
  // Steps before testing, so the current entry comes up again only after a full round. Entry 0
  // always fits, which ends the loop.
  do next = next >= kResolutionCount - 1 ? 0 : next + 1;
  while (!ResolutionFits(next, room));
  return next;
}

PixelSize ResolutionSize(int index) {
  const char* text = ResolutionTable[ValidResolution(index)];
  const char* end = text + std::strlen(text);
  const char* x = std::strchr(text, 'x');
  PixelSize size;
  // Parsing stops at the end pointer, so each half is read in place without a copy.
  std::from_chars(text, x, size.Width);
  std::from_chars(x + 1, end, size.Height);
  return size;
}
