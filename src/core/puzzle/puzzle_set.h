// Puzzle-set files: the byte layout (read and written), discovery of the sets beside the
// program (their headers and progress, never their images), and one image read back by its
// offset. The thumbnails and title bars the browser shows are made by screens/thumbnail_cache.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image.h"
#include "puzzle/board.h"

inline constexpr int kSetPictureCount = 16;
inline constexpr std::size_t kSetHeaderSize = 2377;
inline constexpr int kSetTextUnits = 32;       // Title, InfoText1, InfoText2
inline constexpr int kPictureNameUnits = 64;
inline constexpr const char* kSetFileSuffix = ".ptro";
inline constexpr const char* kSaveFileSuffix = ".save";
// The most bytes one thumbnail or picture may have: more than any picture the decoders accept
// needs (platform/image.h), so a longer one is not read at all, whatever its file holds.
inline constexpr std::int64_t kMaxSetImageBytes = std::int64_t(64) << 20;

// For each cell x * 9 + y, the Home index of the tile lying there.
using PictureArrangement = std::array<std::uint8_t, kBoardCells>;

struct PuzzleSet {
  std::string FileName;  // as listed, without folder
  std::string Folder;    // the folder it was listed in, ending in the separator
  std::string SaveName;
  std::int8_t HeaderByte = 0;
  std::string DateText;
  std::string Title;  // texts are UTF-8 here, UTF-16LE in the file
  std::string InfoText1;
  std::string InfoText2;
  std::array<std::string, kSetPictureCount> PictureName;
  std::array<std::int32_t, kSetPictureCount> ThumbnailLength{};
  std::array<std::int32_t, kSetPictureCount> PictureLength{};
  // Offsets are wider than the file's integers so that lengths adding up past 2^31 give
  // offsets that simply fail to read instead of wrapping round into the file.
  std::array<std::int64_t, kSetPictureCount> ThumbnailOffset{};
  std::array<std::int64_t, kSetPictureCount> PictureOffset{};

  // Progress (progress_file.h).
  std::array<std::uint8_t, kSetPictureCount> InProgress{};
  // The progress file is there but could not be read: it is kept, never written over.
  bool ProgressFileUnreadable = false;
  std::array<std::uint8_t, kSetPictureCount> Solved{};
  std::array<PictureArrangement, kSetPictureCount> Arrangement{};
};

struct PuzzleSetList {
  std::vector<PuzzleSet> Sets;  // in discovery order
  int CurrentSetIndex = 0;
  int LastSetIndex = 0;
};

// The record at CurrentSetIndex; nothing when the list is empty.
PuzzleSet* CurrentSet(PuzzleSetList& list);
const PuzzleSet* CurrentSet(const PuzzleSetList& list);

// --- the byte layout -----------------------------------------------------------------------

// "Animals.ptro" -> "Animals.save": the name without its last extension, plus ".save".
std::string SaveNameFor(const std::string& fileName);

// Reads the header from the first bytes of a set file; bytes missing at the end read as 0.
// Nothing when the first four bytes are not "PTRO". Otherwise the read position after the
// header: 2377, or less when a line break in a text field ended it early.
std::optional<std::size_t> ParseSetHeader(std::span<const std::uint8_t> bytes, PuzzleSet& set);

// Lays the thumbnails from `headerEnd` and the pictures after them, as a reader that stops at
// the file's end finds them. A negative length reads nothing.
void LayOutSetImages(PuzzleSet& set, std::size_t headerEnd, std::uint64_t fileSize);

// Why a UTF-8 text cannot be stored in a text field of `units` code units; nothing when it can.
std::optional<std::string> TextFieldProblem(const std::string& utf8, int units);

struct SetFileContents {
  std::int8_t HeaderByte = 0;
  std::int16_t Year = 0;
  std::int8_t Month = 0;
  std::int8_t Day = 0;
  std::string Title, InfoText1, InfoText2;
  std::array<std::string, kSetPictureCount> PictureName;
  std::array<std::vector<std::uint8_t>, kSetPictureCount> Thumbnail;
  std::array<std::vector<std::uint8_t>, kSetPictureCount> Picture;
};
struct EncodedSetFile {
  bool ok = false;
  std::string error;  // which field does not fit, when not ok
  std::vector<std::uint8_t> bytes;
};
EncodedSetFile EncodeSetFile(const SetFileContents& contents);

// --- files ---------------------------------------------------------------------------------

// Bytes of one image of a set file, read by offset alone; nothing when the range is empty,
// negative, longer than kMaxSetImageBytes or runs past the file's current end, or when the
// memory for it cannot be had.
std::optional<std::vector<std::uint8_t>> ReadSetImageBytes(const std::string& path,
                                                           std::int64_t offset,
                                                           std::int64_t length);
// Picture i of the set file in `folder` (for a listed set, its Folder).
std::optional<std::vector<std::uint8_t>> ReadPictureBytes(const PuzzleSet& set,
                                                          const std::string& folder, int i);
// Picture i decoded; a JPEG may come at a reduced scale as long as it is at least
// minWidth x minHeight. Nothing when the file is gone, truncated or the bytes do not decode
// whole: a damaged picture (cut short, corrupt) is one the game cannot read.
std::optional<platform::Image> ReadPicture(const PuzzleSet& set, const std::string& folder,
                                           int i, int minWidth = 0, int minHeight = 0);

// One set file read as discovery reads it: its header alone, no progress. Nothing when it
// cannot be opened or is not a set file.
std::optional<PuzzleSet> ReadSetFile(const std::string& folder, const std::string& fileName);
