// The info line of the assists: the running picture's moves, time played and hints, then its
// best time and fewest moves once it has been completed, and on the completion screen whether
// this game set a new best.
#pragma once

#include <cstdint>
#include <string>

#include <span>

#include "assists/results_file.h"
#include "puzzle/board.h"

struct InfoLabels {
  std::string Moves, Time, Hints, Best, NewBest;
};

// m:ss, or h:mm:ss from an hour on; seconds cut, not rounded.
std::string FormatPlayTime(std::uint32_t ms);
// With `bests` given (the completion screen), the bests include this game's and a new one is
// said.
std::string InfoLineText(const InfoLabels& labels, const PictureCounters& now,
                         const PictureResults& results, const NewBests* bests);

// The line stands in a bottom corner of the screen, the left one unless it would cover what the
// player needs there: a needed cell that it overlaps, or the pointer (-1, -1 when away). It then
// takes the right corner, unless that covers as much.
enum class InfoCorner { Left, Right };
struct InfoLineSpot {
  int ScreenWidth = 0, ScreenHeight = 0;
  int Width = 0, Height = 0;  // of the line as shown
};
InfoCorner InfoLineCorner(const InfoLineSpot& spot, const BoardPlace& place,
                          std::span<const int> neededCells, int pointerX, int pointerY);
