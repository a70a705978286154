/*
 * Writes the info line's text and chooses the corner it stands in, as two independent jobs that
 * share no state. The text comes from the running counters, with the bests added once there are
 * some. For the corner, the line's rectangle is laid in each bottom corner, and what it would hide
 * there is counted and compared.
 */
#include "assists/info_line.h"

namespace {

constexpr const char* kGap = "   ";

std::string TwoDigits(std::uint32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

struct Box {
  int Left, Top, Right, Bottom;  // right and bottom exclusive
};

Box BoxAt(const InfoLineSpot& spot, InfoCorner corner) {
  const int left = corner == InfoCorner::Left ? 0 : spot.ScreenWidth - spot.Width;
  return {left, spot.ScreenHeight - spot.Height, left + spot.Width, spot.ScreenHeight};
}

// Counts each overlapped cell once per listing, and the pointer as one more. Edges are half-open,
// so a box ending at x 300 does not cover a cell that starts at 300.
int CoveredAt(const Box& box, const BoardPlace& place, std::span<const int> cells, int pointerX,
              int pointerY) {
  int covered = 0;
  for (int cell : cells) {
    if (cell < 0 || cell >= kBoardCells) continue;
    const CellRect r = CellRectOf(place, cell);
    if (r.Left < box.Right && box.Left < r.Right && r.Top < box.Bottom && box.Top < r.Bottom)
      ++covered;
  }
  if (pointerX >= box.Left && pointerX < box.Right && pointerY >= box.Top && pointerY < box.Bottom)
    ++covered;
  return covered;
}

}  // namespace

InfoCorner InfoLineCorner(const InfoLineSpot& spot, const BoardPlace& place,
                          std::span<const int> neededCells, int pointerX, int pointerY) {
  const int left =
      CoveredAt(BoxAt(spot, InfoCorner::Left), place, neededCells, pointerX, pointerY);
  if (left == 0) return InfoCorner::Left;
  const int right =
      CoveredAt(BoxAt(spot, InfoCorner::Right), place, neededCells, pointerX, pointerY);
  // A tie stays left: 2 against 2 keeps the left corner, 2 against 1 moves the line.
  return right < left ? InfoCorner::Right : InfoCorner::Left;
}

std::string FormatPlayTime(std::uint32_t ms) {
  const std::uint32_t seconds = ms / 1000;
  const std::uint32_t hours = seconds / 3600;
  // Whole minutes less the full hours: 3725999 ms gives 3725 seconds, 62 minutes, so 2, and the
  // text 1:02:05.
  const std::uint32_t minutes = seconds / 60 % 60;
  if (hours == 0) return std::to_string(minutes) + ":" + TwoDigits(seconds % 60);
  return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds % 60);
}

std::string InfoLineText(const InfoLabels& labels, const PictureCounters& now,
                         const PictureResults& results, const NewBests* bests) {
  std::string line = labels.Moves + " " + std::to_string(now.Moves) + kGap + labels.Time + " " +
                     FormatPlayTime(now.TimeMs) + kGap + labels.Hints + " " +
                     std::to_string(now.Hints);
  // Completion is read from the moves, because a best time of 0 ms is a possible value.
  if (results.FewestMoves != 0) {
    line += kGap + labels.Best + " " + FormatPlayTime(results.BestTimeMs) + " / " +
            std::to_string(results.FewestMoves);
  }
  if (bests && (bests->Time || bests->Moves)) line += kGap + labels.NewBest;
  return line;
}
