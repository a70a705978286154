#include "puzzle/progress_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <numeric>
#include <optional>

#include "test_support.h"

namespace {

PictureArrangement Identity() {
  PictureArrangement a;
  std::iota(a.begin(), a.end(), 0);
  return a;
}

// Cell x * 9 + y holds the tile that belongs one column to the right (wrapping round).
PictureArrangement ShiftedRight() {
  PictureArrangement a;
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 9; ++y) a[x * 9 + y] = static_cast<std::uint8_t>(((x + 1) % 16) * 9 + y);
  return a;
}

PuzzleSet NamedSet(const std::string& saveName) {
  PuzzleSet set;
  set.SaveName = saveName;
  return set;
}

TEST(ProgressFile, WritesSixteenRecordsOf146Bytes) {
  test::TempFolder save;
  PuzzleSet set = NamedSet("Animals.save");
  RecordLeftPuzzle(set, 2, ShiftedRight());
  RecordCompleted(set, 2);  // solved once, arrangement kept
  RecordLeftPuzzle(set, 15, Identity());
  RecordCompleted(set, 0);
  ASSERT_TRUE(WriteProgress(set, save.path));

  std::vector<std::uint8_t> bytes = test::ReadBytes(save.path + "Animals.save");
  ASSERT_EQ(bytes.size(), 2336u);
  std::vector<std::uint8_t> expected(2336, 0);
  expected[146 * 0 + 1] = 1;
  expected[146 * 2 + 1] = 1;
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 9; ++y) expected[146 * 2 + 2 + x * 9 + y] = std::uint8_t(((x + 1) % 16) * 9 + y);
  expected[146 * 15] = 1;
  for (int cell = 0; cell < 144; ++cell) expected[146 * 15 + 2 + cell] = std::uint8_t(cell);
  EXPECT_EQ(bytes, expected);

  PuzzleSet again = NamedSet("Animals.save");
  ReadProgress(again, save.path);
  EXPECT_EQ(again.InProgress, set.InProgress);
  EXPECT_EQ(again.Solved, set.Solved);
  EXPECT_EQ(again.Arrangement, set.Arrangement);
}

TEST(ProgressFile, ReadsShortAndLongFilesAsFarAsTheRecordsGo) {
  // Every byte of a well-formed file: saved games of the identity arrangement, all solved.
  std::vector<std::uint8_t> full;
  for (int i = 0; i < 16; ++i) {
    full.push_back(1);
    full.push_back(1);
    PictureArrangement a = Identity();
    full.insert(full.end(), a.begin(), a.end());
  }
  struct Case {
    const char* name;
    std::size_t size;
    int picturesWhole;  // records read in full
  } cases[] = {
      {"empty", 0, 0},      {"one byte", 1, 0},   {"one record", 146, 1},
      {"2335 bytes", 2335, 15}, {"2336 bytes", 2336, 16}, {"2337 bytes", 2337, 16},
      {"10 MB", 10 * 1024 * 1024, 16},
  };
  for (const Case& k : cases) {
    test::TempFolder save;
    std::vector<std::uint8_t> bytes(k.size, 0x77);
    std::copy_n(full.begin(), std::min(k.size, full.size()), bytes.begin());
    test::WriteBytes(save.path + "s.save", bytes);

    PuzzleSet set = NamedSet("s.save");
    set.Solved.fill(9);  // whatever memory held before is replaced
    ReadProgress(set, save.path);
    for (int i = 0; i < 16; ++i) {
      const bool whole = i < k.picturesWhole;
      EXPECT_EQ(set.Solved[i], whole || (k.size > 146u * i + 1) ? 1 : 0) << k.name << " " << i;
      EXPECT_EQ(set.InProgress[i], whole ? 1 : 0) << k.name << " " << i;
    }
    if (k.size == 2335) {
      // The last record lacks its final byte: that cell reads 0, a repeated home, so the
      // saved game is not trusted; the bytes themselves are kept.
      EXPECT_EQ(set.Arrangement[15][142], 142);
      EXPECT_EQ(set.Arrangement[15][143], 0);
    }
  }
}

TEST(ProgressFile, MissingOrUnreadableFilesGiveNoProgress) {
  test::TempFolder save;
  std::filesystem::create_directory(save.path + "folder.save");
  for (const char* name : {"never_played.save", "folder.save"}) {
    PuzzleSet set = NamedSet(name);
    RecordLeftPuzzle(set, 4, ShiftedRight());
    RecordCompleted(set, 5);
    ReadProgress(set, save.path);
    EXPECT_EQ(set.InProgress, (std::array<std::uint8_t, 16>{})) << name;
    EXPECT_EQ(set.Solved, (std::array<std::uint8_t, 16>{})) << name;
    EXPECT_EQ(set.Arrangement[4], PictureArrangement{}) << name;
  }
}

TEST(ProgressFile, ASavedGameThatIsNoPermutationIsDropped) {
  struct Case {
    const char* name;
    std::uint8_t inProgress;
    std::function<void(PictureArrangement&)> spoil;
    bool permutation;
    std::uint8_t inProgressAfter;
  } cases[] = {
      {"a valid arrangement", 1, [](PictureArrangement&) {}, true, 1},
      {"a home of 144", 1, [](PictureArrangement& a) { a[17] = 144; }, false, 0},
      {"a home of 255", 1, [](PictureArrangement& a) { a[143] = 255; }, false, 0},
      {"a repeated tile", 1, [](PictureArrangement& a) { a[0] = a[1]; }, false, 0},
      {"all zeros", 1, [](PictureArrangement& a) { a.fill(0); }, false, 0},
      {"a saved-game flag of 2", 2, [](PictureArrangement& a) { a[5] = a[6]; }, false, 0},
      {"no saved game: bytes have no meaning", 0, [](PictureArrangement& a) { a.fill(200); },
       false, 0},
  };
  for (const Case& k : cases) {
    PictureArrangement a = ShiftedRight();
    k.spoil(a);
    std::vector<std::uint8_t> bytes(2336, 0);
    bytes[146 * 6] = k.inProgress;
    bytes[146 * 6 + 1] = 1;
    std::copy(a.begin(), a.end(), bytes.begin() + 146 * 6 + 2);

    PuzzleSet set;
    ParseProgress(bytes, set);
    EXPECT_EQ(set.InProgress[6], k.inProgressAfter) << k.name;
    EXPECT_EQ(set.Solved[6], 1) << k.name;
    EXPECT_EQ(set.Arrangement[6], a) << k.name << ": the bytes stay as read";
    EXPECT_EQ(IsPermutation(a), k.permutation) << k.name;
  }
}

TEST(ProgressFile, InMemoryChangesFollowTheTable) {
  enum Event { Left, Completed, StartNew };
  struct Case {
    const char* name;
    Event event;
    std::uint8_t inProgressBefore, solvedBefore;
    std::uint8_t inProgressAfter, solvedAfter;
    bool arrangementReplaced;
  } cases[] = {
      {"leave a fresh game", Left, 0, 0, 1, 0, true},
      {"leave a solved picture's game", Left, 0, 1, 1, 1, true},
      {"leave a continued game", Left, 1, 0, 1, 0, true},
      {"complete a fresh game", Completed, 0, 0, 0, 1, false},
      {"complete a saved game", Completed, 1, 0, 0, 1, false},
      {"complete again", Completed, 1, 1, 0, 1, false},
      {"start a new over a saved game", StartNew, 1, 0, 0, 0, false},
      {"start a new on a solved picture", StartNew, 1, 1, 0, 1, false},
  };
  const PictureArrangement old = ShiftedRight();
  const PictureArrangement board = Identity();
  for (const Case& k : cases) {
    PuzzleSet set;
    for (int i = 0; i < 16; ++i) set.Arrangement[i] = old;
    set.InProgress[9] = k.inProgressBefore;
    set.Solved[9] = k.solvedBefore;
    switch (k.event) {
      case Left: RecordLeftPuzzle(set, 9, board); break;
      case Completed: RecordCompleted(set, 9); break;
      case StartNew: RecordStartNew(set, 9); break;
    }
    EXPECT_EQ(set.InProgress[9], k.inProgressAfter) << k.name;
    EXPECT_EQ(set.Solved[9], k.solvedAfter) << k.name;
    EXPECT_EQ(set.Arrangement[9], k.arrangementReplaced ? board : old) << k.name;
    for (int i = 0; i < 16; ++i) {
      if (i == 9) continue;
      EXPECT_EQ(set.InProgress[i], 0) << k.name << " picture " << i;
      EXPECT_EQ(set.Solved[i], 0) << k.name << " picture " << i;
      EXPECT_EQ(set.Arrangement[i], old) << k.name << " picture " << i;
    }
  }
  PuzzleSet untouched;
  RecordCompleted(untouched, 16);
  RecordLeftPuzzle(untouched, -1, board);
  EXPECT_EQ(untouched.Solved, (std::array<std::uint8_t, 16>{}));
  EXPECT_EQ(untouched.InProgress, (std::array<std::uint8_t, 16>{}));
}

bool CrashBeforeRename(const std::string&) { return false; }

TEST(ProgressFile, AFailedReplaceLeavesTheOldFileWhole) {
  test::TempFolder save;
  PuzzleSet set = NamedSet("a.save");
  RecordCompleted(set, 3);
  ASSERT_TRUE(WriteProgress(set, save.path));
  const std::vector<std::uint8_t> before = test::ReadBytes(save.path + "a.save");

  RecordLeftPuzzle(set, 3, Identity());
  RecordCompleted(set, 11);
  EXPECT_FALSE(WriteProgress(set, save.path, CrashBeforeRename));
  EXPECT_EQ(test::ReadBytes(save.path + "a.save"), before);

  // A later start reads the old progress, not the half-done replacement.
  PuzzleSet next = NamedSet("a.save");
  ReadProgress(next, save.path);
  EXPECT_EQ(next.Solved[3], 1);
  EXPECT_EQ(next.Solved[11], 0);
  EXPECT_EQ(next.InProgress[3], 0);
}

TEST(ProgressFile, WritesEverySetAndSkipsOnesThatCannotBeWritten) {
  test::TempFolder save;
  PuzzleSetList list;
  list.Sets.push_back(NamedSet("a.save"));
  list.Sets.push_back(NamedSet("sub/b.save"));  // no such folder: silently skipped
  list.Sets.push_back(NamedSet("c.save"));
  RecordCompleted(list.Sets[2], 1);
  EXPECT_FALSE(WriteProgress(list.Sets[1], save.path));
  WriteAllProgress(list, save.path);
  EXPECT_EQ(test::ReadBytes(save.path + "a.save"), std::vector<std::uint8_t>(2336, 0));
  EXPECT_FALSE(std::filesystem::exists(save.path + "sub"));
  std::vector<std::uint8_t> c = test::ReadBytes(save.path + "c.save");
  ASSERT_EQ(c.size(), 2336u);
  EXPECT_EQ(c[146 + 1], 1);
}

// A file is replaced only when its bytes would change: the same progress is left as it is,
// while a change, a missing file, and a file that is longer, shorter or holds a saved game that
// was dropped get the 2336 bytes of what memory holds.
TEST(ProgressFile, OnlyAFileWhoseBytesWouldChangeIsReplaced) {
  std::vector<std::uint8_t> played(kProgressFileSize, 0);
  played[146 * 2 + 1] = 1;  // picture 2 solved
  played[146 * 5] = 1;      // picture 5 in progress, arranged as solved
  for (int cell = 0; cell < kBoardCells; ++cell) played[146 * 5 + 2 + cell] = std::uint8_t(cell);
  std::vector<std::uint8_t> longer = played, shorter(played.begin(), played.begin() + 300);
  longer.push_back(7);
  std::vector<std::uint8_t> noPermutation = played;
  noPermutation[146 * 9] = 1;  // in progress with an arrangement of zeros: dropped when read
  struct Case {
    const char* what;
    std::optional<std::vector<std::uint8_t>> onDisk;  // nothing: no file
    std::function<void(PuzzleSet&)> play;
    bool replaced;
  };
  const auto nothing = [](PuzzleSet&) {};
  const Case cases[] = {
      {"unchanged", played, nothing, false},
      {"a picture solved", played, [](PuzzleSet& s) { RecordCompleted(s, 3); }, true},
      {"a saved game left", played, [](PuzzleSet& s) { RecordLeftPuzzle(s, 4, ShiftedRight()); },
       true},
      {"solved again: the same bytes", played, [](PuzzleSet& s) { RecordCompleted(s, 2); }, false},
      {"left and started anew: the bytes it had", played,
       [](PuzzleSet& s) {
         RecordLeftPuzzle(s, 5, Identity());
         RecordStartNew(s, 5);
         RecordLeftPuzzle(s, 5, Identity());
       },
       false},
      {"never played, no file", std::nullopt, nothing, true},
      {"longer than the records", longer, nothing, true},
      {"shorter than the records", shorter, nothing, true},
      {"a saved game dropped when read", noPermutation, nothing, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder save;
    if (c.onDisk) test::WriteBytes(save.path + "a.save", *c.onDisk);
    PuzzleSet set = NamedSet("a.save");
    ReadProgress(set, save.path);
    c.play(set);
    const std::uint64_t before = platform::AtomicWrites();
    ASSERT_TRUE(WriteProgress(set, save.path));
    EXPECT_EQ(platform::AtomicWrites() - before, c.replaced ? 1u : 0u);
    EXPECT_EQ(test::ReadBytes(save.path + "a.save"), EncodeProgress(set));
  }
}

}  // namespace

namespace {

bool LockedSaves(const std::string& path) { return path.ends_with("Locked.save"); }

// A progress file the game may not read (the read fault stands in for a mode the tests, run
// as root, are not kept out by): read as no progress, it is kept whole at the next write,
// however the set was played meanwhile; a missing one is made, a readable one replaced.
TEST(ProgressFile, AFileThatCouldNotBeReadIsNeverWrittenOver) {
  test::TempFolder save;
  PuzzleSet before = NamedSet("Locked.save");
  RecordCompleted(before, 2);
  RecordLeftPuzzle(before, 7, ShiftedRight());
  ASSERT_TRUE(WriteProgress(before, save.path));
  const std::vector<std::uint8_t> kept = test::ReadBytes(save.path + "Locked.save");

  platform::SetReadFault(LockedSaves);
  PuzzleSet locked = NamedSet("Locked.save"), fresh = NamedSet("Fresh.save");
  ReadProgress(locked, save.path);
  ReadProgress(fresh, save.path);
  platform::SetReadFault(nullptr);
  EXPECT_TRUE(locked.ProgressFileUnreadable);
  EXPECT_FALSE(fresh.ProgressFileUnreadable) << "a missing file is just no progress yet";
  EXPECT_EQ(locked.Solved, (std::array<std::uint8_t, 16>{}));
  RecordCompleted(locked, 11);
  RecordCompleted(fresh, 11);

  EXPECT_FALSE(WriteProgress(locked, save.path));
  EXPECT_EQ(test::ReadBytes(save.path + "Locked.save"), kept);
  ASSERT_TRUE(WriteProgress(fresh, save.path));
  EXPECT_EQ(test::ReadBytes(save.path + "Fresh.save")[146 * 11 + 1], 1);

  // Readable again at the next start, it gives back all it held.
  PuzzleSet later = NamedSet("Locked.save");
  ReadProgress(later, save.path);
  EXPECT_FALSE(later.ProgressFileUnreadable);
  EXPECT_EQ(later.Solved[2], 1);
  EXPECT_EQ(later.InProgress[7], 1);
}

// The temporary name is short whatever the set's, so a name at the 255-byte limit of a file
// name still gets its file; a crash before the rename leaves a temporary that start-up
// recognises as ours and removes, and that is never read as that set's progress.
TEST(ProgressFile, ANameAtTheFileNameLimitStillGetsItsFile) {
  test::TempFolder save;
  const std::string longest = std::string(255 - 5, 'L') + ".save";
  PuzzleSet set = NamedSet(longest);
  RecordCompleted(set, 4);
  ASSERT_TRUE(WriteProgress(set, save.path));
  ASSERT_EQ(test::ReadBytes(save.path + longest).size(), kProgressFileSize);

  RecordCompleted(set, 5);
  EXPECT_FALSE(WriteProgress(set, save.path, CrashBeforeRename));
  std::vector<std::string> temporaries;
  for (const auto& entry : std::filesystem::directory_iterator(save.path)) {
    const std::string name = entry.path().filename().string();
    if (name != longest) temporaries.push_back(name);
  }
  ASSERT_EQ(temporaries.size(), 1u);
  EXPECT_TRUE(temporaries[0].ends_with(platform::kTempSuffix)) << temporaries[0];
  EXPECT_LT(temporaries[0].size(), 32u);
  PuzzleSet read = NamedSet(longest);
  ReadProgress(read, save.path);
  EXPECT_EQ(read.Solved[4], 1);
  EXPECT_EQ(read.Solved[5], 0) << "the temporary file was read";
  platform::RemoveStaleTempFiles(save.path);
  EXPECT_FALSE(std::filesystem::exists(save.path + temporaries[0]));
  EXPECT_TRUE(std::filesystem::exists(save.path + longest));
}

#ifndef _WIN32
// Rewritten, a file keeps the permissions it was given (the replacement is a new file).
TEST(ProgressFile, ARewrittenFileKeepsItsPermissions) {
  namespace fs = std::filesystem;
  test::TempFolder save;
  PuzzleSet set = NamedSet("Private.save");
  ASSERT_TRUE(WriteProgress(set, save.path));
  int picture = 0;
  for (fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read |
                             fs::perms::group_write | fs::perms::others_write}) {
    fs::permissions(save.path + "Private.save", mode);
    RecordCompleted(set, ++picture);  // a change each time, or the file is not rewritten
    ASSERT_TRUE(WriteProgress(set, save.path));
    EXPECT_EQ(fs::status(save.path + "Private.save").permissions(), mode);
    EXPECT_EQ(test::ReadBytes(save.path + "Private.save")[146 * picture + 1], 1);
  }
}
#endif

}  // namespace
