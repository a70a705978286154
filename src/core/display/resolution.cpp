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

bool ResolutionFits(int index, PixelSize usable) {
  if (index == 0 || usable.Width <= 0 || usable.Height <= 0) return true;
  const PixelSize size = ResolutionSize(index);
  return size.Width <= usable.Width && size.Height <= usable.Height;
}

int FittingResolution(int index, PixelSize usable) {
  index = ValidResolution(index);
  if (ResolutionFits(index, usable)) return index;
  int largest = 0;
  for (int i = 0; i < kResolutionCount; ++i)
    if (ResolutionFits(i, usable)) largest = i;
  return largest;
}

int NextFittingResolution(int index, PixelSize usable) {
  int next = ValidResolution(index);
  do next = next >= kResolutionCount - 1 ? 0 : next + 1;
  while (!ResolutionFits(next, usable));
  return next;
}

PixelSize ResolutionSize(int index) {
  const char* text = ResolutionTable[ValidResolution(index)];
  const char* end = text + std::strlen(text);
  const char* x = std::strchr(text, 'x');
  PixelSize size;
  std::from_chars(text, x, size.Width);
  std::from_chars(x + 1, end, size.Height);
  return size;
}
