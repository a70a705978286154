// Progress files: for each of a set's sixteen pictures whether it was solved and whether an
// unfinished game was left, with that game's arrangement. Read at discovery, changed only in
// memory while the game runs, written for every set at exit and before a rescan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "puzzle/puzzle_set.h"

inline constexpr std::size_t kProgressRecordSize = 2 + kBoardCells;  // 146
inline constexpr std::size_t kProgressFileSize = kSetPictureCount * kProgressRecordSize;

// Every Home index 0..143 exactly once.
bool IsPermutation(const PictureArrangement& arrangement);

// Missing bytes read as 0, extra bytes are ignored. A saved game whose arrangement is not a
// permutation is dropped (InProgress 0) so it is never rebuilt; its bytes stay as read.
void ParseProgress(std::span<const std::uint8_t> bytes, PuzzleSet& set);
// The 2336 bytes of the file.
std::vector<std::uint8_t> EncodeProgress(const PuzzleSet& set);

// A missing or unreadable file gives no progress; one that is there but could not be read is
// marked ProgressFileUnreadable.
void ReadProgress(PuzzleSet& set, const std::string& saveTo);
// Replaces saveTo + SaveName as a whole; false (and nothing said) when it cannot be written,
// and without touching it when it could not be read (only a missing file is made anew). A file
// that holds these bytes already is left as it is.
bool WriteProgress(const PuzzleSet& set, const std::string& saveTo,
                   platform::BeforeRenameHook hook = nullptr);
// Every set in list order; per set, whether its file holds its bytes now (false for one that
// could not be read, and so was kept, and for one that could not be written).
std::vector<bool> WriteAllProgress(const PuzzleSetList& list, const std::string& saveTo);

// The in-memory changes; picture is CurrentPicture, ignored when outside 0..15.
// The player left a running puzzle with Yes: homes[x * 9 + y] is the Home of cell (x, y).
void RecordLeftPuzzle(PuzzleSet& set, int picture, const PictureArrangement& homes);
void RecordCompleted(PuzzleSet& set, int picture);
// Start a new in the start dialog: the saved game is given up.
void RecordStartNew(PuzzleSet& set, int picture);
