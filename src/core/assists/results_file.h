// The results file of a set, beside its progress file: for each of its sixteen pictures the
// moves, time and hints of the game in progress and the best time and fewest moves of the
// completed ones. A file of its own, so that the settings and progress files stay as they are.
//
// Layout (little-endian): "PRES", a version byte, sixteen records of five 32-bit numbers
// (moves, milliseconds, hints, best milliseconds, fewest moves; 0 fewest moves: none yet),
// then an FNV-1a hash of everything before it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"

inline constexpr int kResultsPictureCount = 16;
// The magic, the version, five counters of four bytes for each picture, the hash.
inline constexpr std::size_t kResultsFileSize = 4 + 1 + kResultsPictureCount * 5 * 4 + 4;
inline constexpr const char* kResultsFileSuffix = ".results";

struct PictureCounters {
  std::uint32_t Moves = 0;
  std::uint32_t TimeMs = 0;
  std::uint32_t Hints = 0;
  bool operator==(const PictureCounters&) const = default;
};

struct PictureResults {
  PictureCounters Current;      // of the game left in progress
  std::uint32_t BestTimeMs = 0;
  std::uint32_t FewestMoves = 0;  // stays 0 until the picture is first completed
  bool operator==(const PictureResults&) const = default;
};

using SetResults = std::array<PictureResults, kResultsPictureCount>;

// Nothing when the bytes are not a whole, undamaged results file.
std::optional<SetResults> ParseResults(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeResults(const SetResults& results);

// What a completed picture enters: which of its two bests it improved.
struct NewBests {
  bool Time = false;
  bool Moves = false;
};
// Completion: the picture's counters enter its bests, the game in progress is over.
NewBests EnterCompleted(PictureResults& results, const PictureCounters& counters);

// "Animals.save" -> "Animals.results". A name that would pass the system's limit on a file
// name keeps as much of its stem as fits, followed by "~" and sixteen hex digits of a hash of
// the whole progress file's name, so that every set keeps a results file of its own.
std::string ResultsNameFor(const std::string& saveName);

enum class ResultsRead { Missing, Read, Damaged, Unreadable };
struct ResultsFileRead {
  ResultsRead Outcome = ResultsRead::Missing;
  SetResults Results{};  // empty unless Read
};
ResultsFileRead ReadResultsFile(const std::string& path);
// Replaces the file atomically; a file that holds these results already is left alone, and
// none is made for empty results (a missing file reads as those).
bool WriteResultsFile(const std::string& path, const SetResults& results,
                      platform::BeforeRenameHook hook = nullptr);
