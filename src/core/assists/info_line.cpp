#include "assists/info_line.h"

namespace {

constexpr const char* kGap = "   ";

std::string TwoDigits(std::uint32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string FormatPlayTime(std::uint32_t ms) {
  const std::uint32_t seconds = ms / 1000;
  const std::uint32_t hours = seconds / 3600;
  const std::uint32_t minutes = seconds / 60 % 60;
  if (hours == 0) return std::to_string(minutes) + ":" + TwoDigits(seconds % 60);
  return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds % 60);
}

std::string InfoLineText(const InfoLabels& labels, const PictureCounters& now,
                         const PictureResults& results, const NewBests* bests) {
  std::string line = labels.Moves + " " + std::to_string(now.Moves) + kGap + labels.Time + " " +
                     FormatPlayTime(now.TimeMs) + kGap + labels.Hints + " " +
                     std::to_string(now.Hints);
  if (results.FewestMoves != 0) {
    line += kGap + labels.Best + " " + FormatPlayTime(results.BestTimeMs) + " / " +
            std::to_string(results.FewestMoves);
  }
  if (bests && (bests->Time || bests->Moves)) line += kGap + labels.NewBest;
  return line;
}
