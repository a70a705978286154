// The results file: round trip, completions entering the bests, damaged files of every kind
// refused, and the file on disk (missing, damaged, unreadable, written atomically).
#include "assists/results_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "test_support.h"

namespace {

SetResults Sample() {
  SetResults results{};
  for (int i = 0; i < kResultsPictureCount; ++i) {
    results[i].Current = PictureCounters{std::uint32_t(i * 7), std::uint32_t(i) * 100003u,
                                         std::uint32_t(i % 3)};
    if (i % 2 == 0) {
      results[i].BestTimeMs = 60000u + std::uint32_t(i);
      results[i].FewestMoves = 150u + std::uint32_t(i);
    }
  }
  results[15].Current.TimeMs = 0xFFFFFFFFu;  // the widest number survives too
  return results;
}

TEST(ResultsFile, WhatIsWrittenReadsBackTheSame) {
  const SetResults results = Sample();
  const std::vector<std::uint8_t> bytes = EncodeResults(results);
  ASSERT_EQ(bytes.size(), kResultsFileSize);
  const std::optional<SetResults> back = ParseResults(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, results);
  EXPECT_EQ(EncodeResults(SetResults{}).size(), kResultsFileSize);
}

TEST(ResultsFile, DamagedFilesAreRefused) {
  const std::vector<std::uint8_t> good = EncodeResults(Sample());
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)});
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  cases.push_back({"one byte more", longer});
  for (std::size_t at : {std::size_t(0), std::size_t(4), std::size_t(5), std::size_t(200),
                         kResultsFileSize - 1}) {
    std::vector<std::uint8_t> flipped = good;
    flipped[at] ^= 0x10;
    cases.push_back({"a bit flipped", flipped});
  }
  // A best time without a completion, with a hash that fits it: not something the game writes.
  SetResults impossible{};
  impossible[3].BestTimeMs = 5;
  cases.push_back({"best time, no completion", EncodeResults(impossible)});
  cases.push_back({"a progress file's size of zeros", std::vector<std::uint8_t>(2336, 0)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ParseResults(c.bytes));
  }
}

TEST(ResultsFile, CompletionsEnterTheBestsEachOnItsOwn) {
  struct Case {
    std::uint32_t bestMs, fewest;  // before (0 fewest: never completed)
    std::uint32_t timeMs, moves;   // of the completion
    bool newTime, newMoves;
    std::uint32_t bestMsAfter, fewestAfter;
  } cases[] = {
      {0, 0, 90000, 200, true, true, 90000, 200},      // the first completion
      {80000, 150, 70000, 180, true, false, 70000, 150},
      {80000, 150, 95000, 120, false, true, 80000, 120},
      {80000, 150, 80000, 150, false, false, 80000, 150},  // a tie is no new best
      {80000, 150, 0, 0, true, true, 0, 1},            // the completing swap always counts
  };
  for (const Case& c : cases) {
    PictureResults results;
    results.BestTimeMs = c.bestMs;
    results.FewestMoves = c.fewest;
    results.Current = PictureCounters{9, 9, 9};
    const NewBests bests = EnterCompleted(results, PictureCounters{c.moves, c.timeMs, 4});
    EXPECT_EQ(bests.Time, c.newTime);
    EXPECT_EQ(bests.Moves, c.newMoves);
    EXPECT_EQ(results.BestTimeMs, c.bestMsAfter);
    EXPECT_EQ(results.FewestMoves, c.fewestAfter);
    EXPECT_EQ(results.Current, PictureCounters{});
  }
}

TEST(ResultsFile, NamedAfterTheProgressFile) {
  EXPECT_EQ(ResultsNameFor("Animals.save"), "Animals.results");
  EXPECT_EQ(ResultsNameFor("a.b.save"), "a.b.results");
  EXPECT_EQ(ResultsNameFor("plain"), "plain.results");
}

// A set file's name of `bytes` bytes: `character` repeated, then at least one `pad`, ".ptro";
// names of one length and character differ only in their last letters.
std::string SetFileName(std::size_t bytes, const std::string& character, char pad) {
  std::string stem;
  while (stem.size() + character.size() + 1 + 5 <= bytes) stem += character;
  stem.append(bytes - 5 - stem.size(), pad);
  return stem + ".ptro";
}

bool EndsInsideACharacter(const std::string& text, std::size_t at) {
  return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// Set files named near the 255-byte limit keep a progress file of the same length, whose
// ".results" would pass the limit: theirs are shortened, each its own, found again by the same
// name, and cut only between characters.
TEST(ResultsFile, LongSetNamesKeepResultsFilesOfTheirOwn) {
  test::TempFolder dir;
  std::vector<std::string> saveNames;
  for (std::size_t bytes = 250; bytes <= 255; ++bytes)
    for (const char* character : {"a", "\xC3\xA9", "\xE5\xAD\x97", "\xF0\x9F\x98\x80"})
      for (char pad : {'x', 'y'}) {
        const std::string set = SetFileName(bytes, character, pad);
        ASSERT_EQ(set.size(), bytes);
        saveNames.push_back(set.substr(0, set.size() - 5) + ".save");
      }
  std::set<std::string> resultsNames;
  SetResults results = Sample();
  for (const std::string& saveName : saveNames) {
    SCOPED_TRACE(saveName.size());
    test::WriteBytes(dir.path + saveName, std::vector<std::uint8_t>(2336, 0));  // the name fits
    const std::string name = ResultsNameFor(saveName);
    EXPECT_EQ(ResultsNameFor(saveName), name);
    EXPECT_TRUE(platform::FileNameFits(name)) << name.size();
    EXPECT_TRUE(resultsNames.insert(name).second) << "shared with another set: " << name;
    const std::string stem = saveName.substr(0, saveName.size() - 5);
    if (platform::FileNameFits(stem + ".results")) {
      EXPECT_EQ(name, stem + ".results");
    } else {
      const std::size_t kept = name.size() - std::string("~0123456789abcdef.results").size();
      EXPECT_EQ(name.substr(0, kept), stem.substr(0, kept));
      EXPECT_FALSE(EndsInsideACharacter(stem, kept)) << "a character cut in two";
      EXPECT_GT(kept, 200u) << "more of the name cut than needed";
    }
    ++results[0].Current.Moves;  // each set's own results
    ASSERT_TRUE(WriteResultsFile(dir.path + name, results));
  }
  results = Sample();
  for (const std::string& saveName : saveNames) {
    ++results[0].Current.Moves;
    const ResultsFileRead read = ReadResultsFile(dir.path + ResultsNameFor(saveName));
    ASSERT_EQ(read.Outcome, ResultsRead::Read) << saveName.size();
    EXPECT_EQ(read.Results, results) << saveName.size();
  }
}

bool g_faultAll = false;
bool FaultAll(const std::string&) { return g_faultAll; }
bool CrashBeforeRename(const std::string&) { return false; }

TEST(ResultsFile, OnDiskMissingDamagedUnreadableAndAtomic) {
  test::TempFolder dir;
  const std::string path = dir.path + "set.results";
  EXPECT_EQ(ReadResultsFile(path).Outcome, ResultsRead::Missing);

  ASSERT_TRUE(WriteResultsFile(path, Sample()));
  ResultsFileRead read = ReadResultsFile(path);
  ASSERT_EQ(read.Outcome, ResultsRead::Read);
  EXPECT_EQ(read.Results, Sample());

  // A crash before the rename leaves the old file whole.
  EXPECT_FALSE(WriteResultsFile(path, SetResults{}, CrashBeforeRename));
  EXPECT_EQ(ReadResultsFile(path).Results, Sample());
  // The same results again replace nothing; other ones replace the file.
  const std::uint64_t writes = platform::AtomicWrites();
  ASSERT_TRUE(WriteResultsFile(path, Sample()));
  EXPECT_EQ(platform::AtomicWrites(), writes);
  SetResults other = Sample();
  other[7].Current.Hints = 99;
  ASSERT_TRUE(WriteResultsFile(path, other));
  EXPECT_EQ(platform::AtomicWrites(), writes + 1);
  EXPECT_EQ(ReadResultsFile(path).Results, other);
  ASSERT_TRUE(WriteResultsFile(path, Sample()));
  // No results, no file: a missing one reads as empty.
  ASSERT_TRUE(WriteResultsFile(dir.path + "none.results", SetResults{}));
  EXPECT_EQ(platform::GetPathKind(dir.path + "none.results"), platform::PathKind::Missing);

  std::vector<std::uint8_t> bytes = test::ReadBytes(path);
  bytes[100] ^= 1;
  test::WriteBytes(path, bytes);
  read = ReadResultsFile(path);
  EXPECT_EQ(read.Outcome, ResultsRead::Damaged);
  EXPECT_EQ(read.Results, SetResults{});

  g_faultAll = true;
  platform::SetReadFault(FaultAll);
  read = ReadResultsFile(path);
  platform::SetReadFault(nullptr);
  g_faultAll = false;
  EXPECT_EQ(read.Outcome, ResultsRead::Unreadable);
}

}  // namespace
