/*
 * Turns the results of a set into a fixed-size block of bytes and back, and keeps that block in a
 * file named after the progress file. Reading goes from the raw bytes through ParseResults, which
 * accepts a block whole or not at all, to an outcome for the caller. Writing encodes first and
 * compares with the file before replacing it. EnterCompleted changes results only in memory, so
 * they must be written afterwards to last.
 */
#include "assists/results_file.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::uint8_t kMagic[4] = {'P', 'R', 'E', 'S'};
constexpr std::uint8_t kVersion = 1;
// The hash covers all but its own four bytes: 325 of the 329.
constexpr std::size_t kHashedSize = kResultsFileSize - 4;

std::uint32_t Fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint32_t hash = 2166136261u;
  for (std::uint8_t byte : bytes) hash = (hash ^ byte) * 16777619u;
  return hash;
}

std::uint64_t Fnv1a64(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char byte : text) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

// The text without its last UTF-8 character, so that a shortened name stays valid UTF-8.
void DropLastCharacter(std::string& text) {
  // Steps back over continuation bytes (10xxxxxx), then cuts the lead byte too: for C3 A9 it
  // passes A9 and removes both. Text with no lead byte left becomes empty.
  std::size_t end = text.size();
  while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
  text.resize(end > 0 ? end - 1 : 0);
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
  // The exact size comes first, since the fixed offsets read below are not checked again.
  if (bytes.size() != kResultsFileSize) return std::nullopt;
  if (!std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()) || bytes[4] != kVersion)
    return std::nullopt;
  if (Fnv1a(bytes.first(kHashedSize)) != ReadU32(bytes, kHashedSize)) return std::nullopt;
  SetResults results{};
  // Records start after the magic and version; sixteen steps of 20 bring this from 5 to 325, where
  // the hash lies. The field order must match EncodeResults.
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
  // The hash is computed before PutU32 appends anything, so it covers only the bytes before it.
  PutU32(bytes, Fnv1a(bytes));
  return bytes;
}

// Only a strictly lower value is a new best: equalling a best of 60000 ms reports nothing. The
// first completion sets both, whatever the counters.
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
  // Only the last extension goes: "a.b.save" has the stem "a.b". A name without a dot is kept
  // whole.
  const std::size_t dot = saveName.rfind('.');
  std::string stem = dot == std::string::npos ? saveName : saveName.substr(0, dot);
  if (platform::FileNameFits(stem + kResultsFileSuffix)) return stem + kResultsFileSuffix;
  // The suffix is longer than ".save": near the limit the whole stem does not fit. The hash is
  // of the name as the system tells names apart, so two spellings of one file share it.
  char tag[20];
  // The tag takes 17 characters and the terminator, whatever the hash, because it is padded with
  // zeros.
  std::snprintf(tag, sizeof tag, "~%016llx",
                static_cast<unsigned long long>(Fnv1a64(platform::FileNameKey(saveName))));
  const std::string tail = tag + std::string(kResultsFileSuffix);
  while (!stem.empty() && !platform::FileNameFits(stem + tail)) DropLastCharacter(stem);
  return stem + tail;
}

ResultsFileRead ReadResultsFile(const std::string& path) {
  ResultsFileRead read;
  // One byte more than the layout tells a longer file from a whole one.
  auto bytes = platform::ReadFileRange(path, 0, kResultsFileSize + 1);
  if (!bytes) {
    // A file that exists but cannot be read is told apart from a missing one, so the caller need
    // not take it for empty results.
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
  const std::vector<std::uint8_t> bytes = EncodeResults(results);
  if (platform::FileHolds(path, bytes)) return true;
  // Empty results skip the write only when there is no file; an existing one is overwritten, or
  // its old numbers would be read back.
  if (results == SetResults{} && platform::GetPathKind(path) == platform::PathKind::Missing)
    return true;
  return platform::WriteFileAtomic(path, bytes, hook);
}
