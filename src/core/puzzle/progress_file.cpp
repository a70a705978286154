#include "puzzle/progress_file.h"

#include <algorithm>
#include <bitset>

#include "platform/parallel.h"

namespace {

bool IsPicture(int picture) { return picture >= 0 && picture < kSetPictureCount; }

}  // namespace

bool IsPermutation(const PictureArrangement& arrangement) {
  std::bitset<kBoardCells> seen;
  for (std::uint8_t home : arrangement) {
    if (home >= kBoardCells || seen.test(home)) return false;
    seen.set(home);
  }
  return true;
}

void ParseProgress(std::span<const std::uint8_t> bytes, PuzzleSet& set) {
  auto byteAt = [&](std::size_t offset) -> std::uint8_t {
    return offset < bytes.size() ? bytes[offset] : 0;
  };
  for (int i = 0; i < kSetPictureCount; ++i) {
    const std::size_t record = kProgressRecordSize * i;
    set.InProgress[i] = byteAt(record);
    set.Solved[i] = byteAt(record + 1);
    for (int cell = 0; cell < kBoardCells; ++cell) set.Arrangement[i][cell] = byteAt(record + 2 + cell);
    // Rebuilding a board from repeated or out-of-range homes would lose tiles or index past
    // the tile list.
    if (set.InProgress[i] != 0 && !IsPermutation(set.Arrangement[i])) set.InProgress[i] = 0;
  }
}

std::vector<std::uint8_t> EncodeProgress(const PuzzleSet& set) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kProgressFileSize);
  for (int i = 0; i < kSetPictureCount; ++i) {
    bytes.push_back(set.InProgress[i]);
    bytes.push_back(set.Solved[i]);
    bytes.insert(bytes.end(), set.Arrangement[i].begin(), set.Arrangement[i].end());
  }
  return bytes;
}

void ReadProgress(PuzzleSet& set, const std::string& saveTo) {
  const std::string path = saveTo + set.SaveName;
  // Only the first 2336 bytes matter, however long the file is.
  auto bytes = platform::ReadFileRange(path, 0, kProgressFileSize);
  // Written over with the empty progress read instead, every mark of that set would be lost.
  set.ProgressFileUnreadable = !bytes && platform::GetPathKind(path) != platform::PathKind::Missing;
  ParseProgress(bytes ? std::span<const std::uint8_t>(*bytes) : std::span<const std::uint8_t>(),
                set);
}

bool WriteProgress(const PuzzleSet& set, const std::string& saveTo,
                   platform::BeforeRenameHook hook) {
  if (set.ProgressFileUnreadable) return false;
  const std::string path = saveTo + set.SaveName;
  const std::vector<std::uint8_t> bytes = EncodeProgress(set);
  // Each replace costs a flush and a rename: with thousands of sets, rewriting the files whose
  // bytes stay the same would make leaving the game take seconds.
  if (platform::FileHolds(path, bytes)) return true;
  return platform::WriteFileAtomic(path, bytes, hook);
}

std::vector<bool> WriteAllProgress(const PuzzleSetList& list, const std::string& saveTo) {
  // With thousands of sets, reading the files back is most of what an exit costs: the files
  // that hold their bytes already are found over the cores, the rest written in list order.
  std::vector<char> held(list.Sets.size(), 0);
  platform::ForEachInParallel(int(list.Sets.size()), [&](int i) {
    const PuzzleSet& set = list.Sets[std::size_t(i)];
    held[std::size_t(i)] = platform::FileHolds(saveTo + set.SaveName, EncodeProgress(set));
  });
  std::vector<bool> written(list.Sets.size(), false);
  for (std::size_t i = 0; i < list.Sets.size(); ++i)
    written[i] = !list.Sets[i].ProgressFileUnreadable &&
                 (held[i] || WriteProgress(list.Sets[i], saveTo));
  return written;
}

void RecordLeftPuzzle(PuzzleSet& set, int picture, const PictureArrangement& homes) {
  if (!IsPicture(picture)) return;
  set.InProgress[picture] = 1;
  set.Arrangement[picture] = homes;
}

void RecordCompleted(PuzzleSet& set, int picture) {
  if (!IsPicture(picture)) return;
  set.InProgress[picture] = 0;
  set.Solved[picture] = 1;
}

void RecordStartNew(PuzzleSet& set, int picture) {
  if (!IsPicture(picture)) return;
  set.InProgress[picture] = 0;
}
