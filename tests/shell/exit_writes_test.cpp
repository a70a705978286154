// What leaving the game writes: with ten thousand sets whose progress is on disk, only the
// files whose bytes change are replaced (each replace a flush and a rename), while a progress
// file gone missing is made again and the results of the set played follow its progress.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assists/assists.h"
#include "hostile_files.h"
#include "platform/files.h"
#include "platform/image.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/set_discovery.h"
#include "shell/frame_loop.h"
#include "shell/game.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "test_support.h"

namespace {

constexpr int kSets = 10000;

std::string SetName(int n, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "s%05d%s", n, extension);
  return name;
}

PuzzleSet* FindSet(Game& game, const std::string& saveName) {
  for (PuzzleSet& set : game.PuzzleSetList.Sets)
    if (set.SaveName == saveName) return &set;
  return nullptr;
}

// A run of the game from the folder, settings beside the program: discovery, then `play`, then
// the exit. Returns the atomic writes the exit made.
template <typename Play>
std::uint64_t RunAndExit(const std::string& gameDir, Play play) {
  Game game;
  game.GameDir = gameDir;
  ChooseSettingsLocation(game);
  Discover(game.PuzzleSetList, game.GameDir, game.SaveTo);
  EXPECT_EQ(game.SaveTo, gameDir);
  EXPECT_EQ(game.PuzzleSetList.Sets.size(), std::size_t(kSets));
  play(game);
  const std::uint64_t before = platform::AtomicWrites();
  ExitSequence(game);
  return platform::AtomicWrites() - before;
}

TEST(ExitWrites, TenThousandSetsCostOnlyWhatChanged) {
  test::TempFolder gameDir;
  const platform::Image grey{16, 9, std::vector<std::uint8_t>(16 * 9 * 4, 90)};
  test::WriteBytes(gameDir.path + SetName(0, ".ptro"),
                   hostile::SetOf(platform::EncodeBmp32(grey), platform::EncodeBmp32(grey)));
  test::WriteText(gameDir.path + kSettingsFileName, "[Settings]\r\nMusicVolume = 33\r\n");
  const std::vector<std::uint8_t> noProgress(kProgressFileSize, 0);
  for (int n = 0; n < kSets; ++n) {
    if (n > 0)
      std::filesystem::create_hard_link(gameDir.path + SetName(0, ".ptro"),
                                        gameDir.path + SetName(n, ".ptro"));
    // What an earlier exit left; one progress file has gone since.
    if (n != 9999) test::WriteBytes(gameDir.path + SetName(n, ".save"), noProgress);
  }
  const std::string played = SetName(1234, ".save");

  // The settings file, the progress and results of the set played, the missing progress file.
  EXPECT_EQ(RunAndExit(gameDir.path,
                       [&](Game& game) {
                         PuzzleSet* set = FindSet(game, played);
                         ASSERT_TRUE(set);
                         RecordCompleted(*set, 5);
                         PictureResults& results = ResultsOfSet(game, played).Results[5];
                         results.BestTimeMs = 61000;
                         results.FewestMoves = 150;
                         ResultsOfSet(game, SetName(42, ".save"));  // read, nothing played
                       }),
            4u);
  EXPECT_EQ(test::ReadBytes(gameDir.path + played)[146 * 5 + 1], 1);
  EXPECT_EQ(test::ReadBytes(gameDir.path + SetName(9999, ".save")), noProgress);
  const ResultsFileRead results = ReadResultsFile(gameDir.path + ResultsNameFor(played));
  ASSERT_EQ(results.Outcome, ResultsRead::Read);
  EXPECT_EQ(results.Results[5].FewestMoves, 150u);
  EXPECT_EQ(platform::GetPathKind(gameDir.path + ResultsNameFor(SetName(42, ".save"))),
            platform::PathKind::Missing)
      << "a results file of nothing";
  EXPECT_EQ(test::ReadBytes(gameDir.path + SetName(7, ".save")), noProgress);

  // Nothing changed: the settings file alone, however many sets there are.
  EXPECT_EQ(RunAndExit(gameDir.path, [&](Game& game) { ResultsOfSet(game, played); }), 1u);
  EXPECT_EQ(test::ReadBytes(gameDir.path + played)[146 * 5 + 1], 1);
}

// Sets named up to the 255-byte limit of a file name (in letters and in characters of two,
// three and four bytes) keep their results across a run, as their progress.
TEST(ExitWrites, LongSetNamesKeepTheirResults) {
  test::TempFolder saveTo;
  std::vector<std::string> saveNames;
  for (std::size_t bytes = 250; bytes <= 255; ++bytes)
    for (const std::string character : {"L", "\xC3\xA9", "\xE5\xAD\x97", "\xF0\x9F\x98\x80"}) {
      std::string stem;
      while (stem.size() + character.size() + 5 <= bytes) stem += character;
      stem.append(bytes - 5 - stem.size(), 'x');
      saveNames.push_back(stem + ".save");
    }
  Game game;
  game.SaveTo = saveTo.path;
  ASSERT_TRUE(LogOpen(game.Log, saveTo.path + "exit.log"));
  for (std::size_t i = 0; i < saveNames.size(); ++i) {
    game.PuzzleSetList.Sets.emplace_back().SaveName = saveNames[i];
    RecordCompleted(game.PuzzleSetList.Sets.back(), 3);
    ResultsOfSet(game, saveNames[i]).Results[3].FewestMoves = std::uint32_t(200 + i);
  }
  SaveAllProgress(game);
  LogClose(game.Log);
  EXPECT_EQ(test::ReadText(saveTo.path + "exit.log").find("Saving results"), std::string::npos)
      << test::ReadText(saveTo.path + "exit.log");

  Game next;
  next.SaveTo = saveTo.path;
  for (std::size_t i = 0; i < saveNames.size(); ++i) {
    SCOPED_TRACE(saveNames[i].size());
    const std::vector<std::uint8_t> progress = test::ReadBytes(saveTo.path + saveNames[i]);
    ASSERT_GT(progress.size(), std::size_t(146 * 3 + 1));
    EXPECT_EQ(progress[146 * 3 + 1], 1);
    EXPECT_EQ(ResultsOfSet(next, saveNames[i]).Results[3].FewestMoves, 200 + i);
  }
}

}  // namespace
