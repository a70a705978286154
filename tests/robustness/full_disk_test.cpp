// The game on a full disk: the shipped game plays with its saves on a small file system filled
// to the last byte, takes a screenshot, completes a picture (its results), saves its settings
// and progress as at exit, and the set maker writes a set there. Nothing can be saved, and
// every file that was there keeps its bytes; the log says what was not saved.
#ifndef _WIN32
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>

#include "assists/results_file.h"
#include "platform/image.h"
#include "puzzle/progress_file.h"
#include "robustness/small_disk.h"
#include "shell/frame_loop.h"
#include "shell/settings.h"
#include "shell/shipped_game.h"
#include "shell/shortcuts.h"
#include "shell/startup.h"

namespace {
namespace fs = std::filesystem;
using namespace sound_test;

using FileBytes = std::map<std::string, std::vector<std::uint8_t>>;

FileBytes FilesIn(const std::string& folder) {
  FileBytes files;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    files[e.path().filename().string()] = test::ReadBytes(e.path().string());
  return files;
}

// The screenshot's name for `seconds` from now.
std::string ShotIn(const std::string& folder, int seconds) {
  const std::time_t when = std::time(nullptr) + seconds;
  std::tm parts{};
  localtime_r(&when, &parts);
  return ScreenshotPath(folder, {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                                 parts.tm_hour, parts.tm_min, parts.tm_sec});
}

// The set maker, run as a player runs it, making the set `out` of the pictures; its exit status.
int MakeSet(const std::string& out, const std::vector<std::string>& pictures) {
  std::string command = "'" + std::string(PICTARO_DIST_DIR) + "/pictaro-setmaker' create '" +
                        out + "' --title Mine";
  for (const std::string& p : pictures) command += " '" + p + "'";
  command += " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FullDisk : public ShippedGame {};

TEST_F(FullDisk, NothingTheGameWritesCostsAnOldFile) {
  test::SmallDisk disk(saves.path, 1024 * 1024);
  if (!disk.mounted) GTEST_SKIP() << disk.why;
  test::TempFolder elsewhere;
  const std::string saveTo = disk.path;

  // What an earlier run left: settings, each shipped set's progress and results, a set of the
  // player's own, and screenshots under every name the next moments give.
  test::WriteText(saveTo + kSettingsFileName, "[Settings]\r\nMusicVolume = 33\r\n");
  std::vector<std::uint8_t> progress(kProgressFileSize, 0);
  progress[146 * 5 + 1] = 1;
  SetResults results{};
  results[3].Current.Moves = 7;
  for (const fs::directory_entry& e : fs::directory_iterator(PICTARO_DIST_DIR)) {
    if (e.path().extension() != ".ptro") continue;
    const std::string stem = e.path().stem().string();
    test::WriteBytes(saveTo + stem + ".save", progress);
    test::WriteBytes(saveTo + ResultsNameFor(stem + ".save"), EncodeResults(results));
  }
  test::WriteBytes(saveTo + "Mine.ptro", std::vector<std::uint8_t>(300, 0x5A));
  for (int s = -1; s <= 5; ++s) test::WriteText(ShotIn(saveTo, s), "an older screenshot");
  ASSERT_TRUE(disk.Fill());
  const FileBytes before = FilesIn(saveTo);

  Start(1);
  const std::string logPath = elsewhere.path + "run.log";
  ASSERT_TRUE(LogOpen(game->Log, logPath));
  ASSERT_FALSE(game->PuzzleSetList.Sets.empty());
  const PuzzleSet& first = game->PuzzleSetList.Sets[0];
  EXPECT_EQ(first.Solved[5], 1) << "the old progress was read";

  ASSERT_TRUE(KeysFrame({Key::F2}));
  FinishScreenshots(*game);
  PlayPicture(0);
  SolveByTwoClicks();  // the results are written at completion
  game->Settings.MusicVolume = 80;
  SaveSettings(*game);
  SaveAllProgress(*game);

  // The set maker, sixteen small pictures into a set of the same name; the same set made on
  // a disk with room shows that only the room was missing.
  std::vector<std::string> pictures;
  for (int i = 0; i < 16; ++i) {
    platform::Image image{64, 36, std::vector<std::uint8_t>(64 * 36 * 4, std::uint8_t(i * 15))};
    pictures.push_back(elsewhere.path + "photo" + std::to_string(i) + ".bmp");
    test::WriteBytes(pictures.back(), platform::EncodeBmp32(image));
  }
  EXPECT_EQ(MakeSet(elsewhere.path + "Mine.ptro", pictures), 0);
  EXPECT_NE(MakeSet(saveTo + "Mine.ptro", pictures), 0);

  const FileBytes after = FilesIn(saveTo);
  for (const auto& [name, bytes] : before) {
    const auto now = after.find(name);
    if (now == after.end()) {
      ADD_FAILURE() << name << " is gone";
      continue;
    }
    EXPECT_TRUE(now->second == bytes) << name << " changed: " << now->second.size() << " bytes, "
                                      << bytes.size() << " before";
  }
  for (const auto& [name, bytes] : after)
    EXPECT_TRUE(before.count(name)) << name << " appeared, " << bytes.size() << " bytes";

  LogClose(game->Log);
  const std::string log = test::ReadText(logPath);
  // The played set's progress changed and could not be saved; the other sets' files hold
  // their progress already and are not written at all.
  const std::vector<std::string> lines = {
      "Saving screenshot:\t\tFAILED\r\n", "Saving settings:\t\tFAILED\r\n",
      "Saving results (" + ResultsNameFor(first.SaveName) + "):",
      "Saving progress (" + first.SaveName + "):\t\tFAILED\r\n"};
  for (const std::string& line : lines)
    EXPECT_NE(log.find(line), std::string::npos) << line << " not in:\n" << log;
  for (std::size_t i = 1; i < game->PuzzleSetList.Sets.size(); ++i) {
    const std::string unchanged = "Saving progress (" + game->PuzzleSetList.Sets[i].SaveName;
    EXPECT_EQ(log.find(unchanged), std::string::npos) << unchanged << " in:\n" << log;
  }
}

}  // namespace
#endif
