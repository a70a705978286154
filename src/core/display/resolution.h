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

// Where a window must fit: the desktop's usable area and what the window's frame (title bar
// and borders) adds to its client area in each direction. An area not known (0) holds anything.
struct WindowRoom {
  PixelSize Usable;
  PixelSize Frame;
};

// A window larger than the room puts its title bar or its bottom rows off the screen. The entry
// fits when its size with the frame lies within the usable area; the smallest entry counts as
// fitting whatever the room.
bool ResolutionFits(int index, WindowRoom room);
// A valid index that fits: the index itself, else the largest entry that fits.
int FittingResolution(int index, WindowRoom room);
// The settings screen's next window size: the following entry that fits, from the last back
// to the first.
int NextFittingResolution(int index, WindowRoom room);
