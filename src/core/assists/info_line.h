// The info line of the assists: the running picture's moves, time played and hints, then its
// best time and fewest moves once it has been completed, and on the completion screen whether
// this game set a new best.
#pragma once

#include <cstdint>
#include <string>

#include "assists/results_file.h"

struct InfoLabels {
  std::string Moves, Time, Hints, Best, NewBest;
};

// m:ss, or h:mm:ss from an hour on; seconds cut, not rounded.
std::string FormatPlayTime(std::uint32_t ms);
// With `bests` given (the completion screen), the bests include this game's and a new one is
// said.
std::string InfoLineText(const InfoLabels& labels, const PictureCounters& now,
                         const PictureResults& results, const NewBests* bests);
