// Kill -9 during the exit writes: a child process runs the game's settings and progress writes
// in a loop and is killed at a random moment; every file must then hold one generation whole,
// and a temporary file left behind must never be read as a save.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <optional>
#include <random>
#include <thread>

#include "platform/files.h"
#include "puzzle/progress_file.h"
#include "shell/frame_loop.h"
#include "shell/game.h"
#include "shell/settings.h"
#include "test_support.h"

namespace {

constexpr int kSetCount = 4;
constexpr int kGenerations = 3;  // 0 is on disk before the child starts; it writes 1, 2, 1, 2...

Settings SettingsOf(int generation) {
  Settings s;
  // Lengths differ between generations, so a cut file cannot pass for another one.
  const char* languages[kGenerations] = {"en_GB", "de_DE", "nl_NL"};
  s.Language = languages[generation];
  s.Music = generation % 2;
  s.GameScreen = generation;
  s.Resolution = generation * 3;
  s.Sounds = 1 - generation % 2;
  s.MusicVolume = generation == 0 ? 5 : generation == 1 ? 100 : 42;
  return s;
}

PuzzleSet ProgressOf(int set, int generation) {
  PuzzleSet p;
  p.SaveName = "Set" + std::to_string(set) + ".save";
  std::mt19937 shuffle(set * 31 + generation);
  for (int picture = 0; picture < kSetPictureCount; ++picture) {
    if ((picture + generation) % 3 == 0) continue;
    PictureArrangement a;
    std::iota(a.begin(), a.end(), 0);
    std::shuffle(a.begin(), a.end(), shuffle);
    RecordLeftPuzzle(p, picture, a);
    if ((picture + generation) % 2 == 0) RecordCompleted(p, picture);
  }
  return p;
}

void FillGame(Game& game, const std::string& folder, int generation) {
  game.SaveTo = folder;
  game.Settings = SettingsOf(generation);
  game.PuzzleSetList.Sets.clear();
  for (int set = 0; set < kSetCount; ++set)
    game.PuzzleSetList.Sets.push_back(ProgressOf(set, generation));
}

// The exit writes, as the exit sequence runs them.
void ExitWrites(Game& game) {
  WriteSettings(game.SaveTo, game.Settings);
  SaveAllProgress(game);
}

[[noreturn]] void RunWriter(const std::string& folder, int readyFd) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  Game game;
  char ready = 1;
  if (::write(readyFd, &ready, 1) != 1) ::_exit(2);
  for (long round = 0; round < 1'000'000; ++round) {
    FillGame(game, folder, 1 + round % 2);
    ExitWrites(game);
  }
  ::_exit(0);
}

// Which generation the bytes are exactly; nothing for a mix, a cut or an empty file.
std::optional<int> GenerationOf(const std::vector<std::vector<std::uint8_t>>& candidates,
                                const std::vector<std::uint8_t>& bytes) {
  for (int g = 0; g < kGenerations; ++g)
    if (candidates[g] == bytes) return g;
  return std::nullopt;
}

bool SameProgress(const PuzzleSet& a, const PuzzleSet& b) {
  return a.InProgress == b.InProgress && a.Solved == b.Solved && a.Arrangement == b.Arrangement;
}

bool SameSettings(const Settings& a, const Settings& b) {
  return a.Language == b.Language && a.Music == b.Music && a.GameScreen == b.GameScreen &&
         a.Resolution == b.Resolution && a.Sounds == b.Sounds && a.MusicVolume == b.MusicVolume;
}

std::vector<std::string> TempFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.ends_with(platform::kTempSuffix)) names.push_back(name);
  }
  return names;
}

TEST(CrashTrials, KilledExitWritesLeaveWholeFilesAndNoTempIsRead) {
  constexpr int kTrials = 250;
  std::vector<std::vector<std::uint8_t>> settingsBytes;
  std::vector<std::vector<std::vector<std::uint8_t>>> progressBytes(kSetCount);
  for (int g = 0; g < kGenerations; ++g) {
    settingsBytes.push_back(SettingsFileBytes(SettingsOf(g)));
    for (int set = 0; set < kSetCount; ++set)
      progressBytes[set].push_back(EncodeProgress(ProgressOf(set, g)));
  }

  std::mt19937 random(std::random_device{}());
  // Up to a few rounds of writes: early kills land in the first files, late ones anywhere.
  std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
  int trialsWithTempLeft = 0, trialsWithNewBytes = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    test::TempFolder folder;
    Game before;
    FillGame(before, folder.path, 0);
    ExitWrites(before);

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      RunWriter(folder.path, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1);
    ::close(pipeFds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended early";

    if (!TempFilesIn(folder.path).empty()) ++trialsWithTempLeft;

    // Every file holds one generation whole, and the readers give exactly that generation,
    // whatever temporary file lies beside it.
    auto settingsGeneration =
        GenerationOf(settingsBytes, test::ReadBytes(folder.path + kSettingsFileName));
    ASSERT_TRUE(settingsGeneration) << "settings file mixed, cut or empty";
    Settings read;
    ASSERT_TRUE(ReadSettings(folder.path, read));
    EXPECT_TRUE(SameSettings(read, SettingsOf(*settingsGeneration)));
    if (*settingsGeneration != 0) ++trialsWithNewBytes;
    for (int set = 0; set < kSetCount; ++set) {
      PuzzleSet expected = ProgressOf(set, 0);
      auto generation =
          GenerationOf(progressBytes[set], test::ReadBytes(folder.path + expected.SaveName));
      ASSERT_TRUE(generation) << expected.SaveName << " mixed, cut or empty";
      PuzzleSet progress;
      progress.SaveName = expected.SaveName;
      ReadProgress(progress, folder.path);
      EXPECT_TRUE(SameProgress(progress, ProgressOf(set, *generation))) << expected.SaveName;
    }

    // The next start-up clears what the kill left.
    platform::RemoveStaleTempFiles(folder.path);
    EXPECT_TRUE(TempFilesIn(folder.path).empty());
  }
  std::printf("crash trials: %d kills, %d left a temporary file, %d after new settings\n", kTrials,
              trialsWithTempLeft, trialsWithNewBytes);
  // Kills that never land inside a write would prove nothing.
  EXPECT_GT(trialsWithTempLeft, 0);
  EXPECT_GT(trialsWithNewBytes, 0);
}

// A temporary file alone, as a kill before the first rename leaves it, is no save: the readers
// give no progress and no settings, and start-up removes it.
TEST(CrashTrials, TemporaryFileAloneIsNeverASave) {
  test::TempFolder folder;
  PuzzleSet written = ProgressOf(0, 1);
  test::WriteBytes(folder.path + written.SaveName + platform::kTempSuffix,
                   EncodeProgress(written));
  test::WriteBytes(folder.path + kSettingsFileName + platform::kTempSuffix,
                   SettingsFileBytes(SettingsOf(1)));

  PuzzleSet progress;
  progress.SaveName = written.SaveName;
  ReadProgress(progress, folder.path);
  EXPECT_TRUE(SameProgress(progress, PuzzleSet{}));
  Settings settings;
  EXPECT_FALSE(ReadSettings(folder.path, settings));

  platform::RemoveStaleTempFiles(folder.path);
  EXPECT_TRUE(TempFilesIn(folder.path).empty());
}

}  // namespace
