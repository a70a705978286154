// The window sizes of windowed mode, chosen by the Resolution setting.
#pragma once

inline constexpr int kResolutionCount = 9;
inline constexpr int kDefaultResolution = 1;

// "1024x576" ... "3840x2160"; the settings screen shows these texts.
extern const char* const ResolutionTable[kResolutionCount];

struct PixelSize {
  int Width = 0, Height = 0;
};
// The entry's width and height, read from its text split at the "x".
PixelSize ResolutionSize(int index);
// An index outside the table would read past it (and past the settings rows): it becomes the
// default entry.
int ValidResolution(int index);

// A window larger than the desktop's usable area puts its buttons off the screen. The entry
// fits when its size lies within the area; the smallest entry counts as fitting whatever the
// area, and an area not known (0) fits everything.
bool ResolutionFits(int index, PixelSize usable);
// A valid index that fits: the index itself, else the largest entry that fits.
int FittingResolution(int index, PixelSize usable);
// The settings screen's next window size: the following entry that fits, from the last back
// to the first.
int NextFittingResolution(int index, PixelSize usable);
