#include "assists/results_file.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kMagic[4] = {'P', 'R', 'E', 'S'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kHashedSize = kResultsFileSize - 4;

std::uint32_t Fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint32_t hash = 2166136261u;
  for (std::uint8_t byte : bytes) hash = (hash ^ byte) * 16777619u;
  return hash;
}

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
         std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t(value >> shift));
}

}  // namespace

std::optional<SetResults> ParseResults(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kResultsFileSize) return std::nullopt;
  if (!std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()) || bytes[4] != kVersion)
    return std::nullopt;
  if (Fnv1a(bytes.first(kHashedSize)) != ReadU32(bytes, kHashedSize)) return std::nullopt;
  SetResults results{};
  std::size_t at = 5;
  for (PictureResults& picture : results) {
    picture.Current.Moves = ReadU32(bytes, at);
    picture.Current.TimeMs = ReadU32(bytes, at + 4);
    picture.Current.Hints = ReadU32(bytes, at + 8);
    picture.BestTimeMs = ReadU32(bytes, at + 12);
    picture.FewestMoves = ReadU32(bytes, at + 16);
    at += 20;
    // A best time without a completion was never written by the game.
    if (picture.FewestMoves == 0 && picture.BestTimeMs != 0) return std::nullopt;
  }
  return results;
}

std::vector<std::uint8_t> EncodeResults(const SetResults& results) {
  std::vector<std::uint8_t> bytes(std::begin(kMagic), std::end(kMagic));
  bytes.reserve(kResultsFileSize);
  bytes.push_back(kVersion);
  for (const PictureResults& picture : results) {
    PutU32(bytes, picture.Current.Moves);
    PutU32(bytes, picture.Current.TimeMs);
    PutU32(bytes, picture.Current.Hints);
    PutU32(bytes, picture.BestTimeMs);
    PutU32(bytes, picture.FewestMoves);
  }
  PutU32(bytes, Fnv1a(bytes));
  return bytes;
}

NewBests EnterCompleted(PictureResults& results, const PictureCounters& counters) {
  const bool first = results.FewestMoves == 0;
  NewBests bests;
  bests.Time = first || counters.TimeMs < results.BestTimeMs;
  bests.Moves = first || counters.Moves < results.FewestMoves;
  if (bests.Time) results.BestTimeMs = counters.TimeMs;
  // The completing swap is always counted, so fewest moves is never 0 once completed.
  if (bests.Moves) results.FewestMoves = std::max<std::uint32_t>(counters.Moves, 1);
  results.Current = PictureCounters{};
  return bests;
}

std::string ResultsNameFor(const std::string& saveName) {
  const std::size_t dot = saveName.rfind('.');
  return (dot == std::string::npos ? saveName : saveName.substr(0, dot)) + kResultsFileSuffix;
}

ResultsFileRead ReadResultsFile(const std::string& path) {
  ResultsFileRead read;
  // One byte more than the layout tells a longer file from a whole one.
  auto bytes = platform::ReadFileRange(path, 0, kResultsFileSize + 1);
  if (!bytes) {
    read.Outcome = platform::GetPathKind(path) == platform::PathKind::Missing
                       ? ResultsRead::Missing
                       : ResultsRead::Unreadable;
    return read;
  }
  std::optional<SetResults> parsed = ParseResults(*bytes);
  if (!parsed) {
    read.Outcome = ResultsRead::Damaged;
    return read;
  }
  read.Outcome = ResultsRead::Read;
  read.Results = *parsed;
  return read;
}

bool WriteResultsFile(const std::string& path, const SetResults& results,
                      platform::BeforeRenameHook hook) {
  return platform::WriteFileAtomic(path, EncodeResults(results), hook);
}
