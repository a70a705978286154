// Starts the real program from a copy of the program folder, with a fresh home, and checks what
// it leaves on disk after a termination request.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "test_support.h"

namespace {
namespace fs = std::filesystem;

struct ProgramRun {
  int exitCode = -1;
  bool exitedNormally = false;
};

std::string FindLog(const std::string& folder);

// Copies dist/ into `folder`, runs pictaro there with the given parameters (as the user and
// group `asUser` when given, with its temporary folder in `home`), asks it to end with SIGTERM
// once a log has appeared in `logFolder` and the game has had a moment to get going (or after a
// grace period), and waits for the exit.
ProgramRun RunProgram(const std::string& folder, const std::string& home,
                      const std::vector<std::string>& params, const std::string& logFolder,
                      int asUser = -1) {
  fs::copy(PICTARO_DIST_DIR, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::string program = folder + "pictaro";
  pid_t pid = fork();
  if (pid == 0) {
    if (asUser >= 0) {
      setenv("TMPDIR", home.c_str(), 1);
      if (setgroups(0, nullptr) != 0 || setgid(gid_t(asUser)) != 0 || setuid(uid_t(asUser)) != 0)
        _exit(126);
    }
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    setenv("LC_ALL", "C", 1);
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies = params;
    for (auto& p : copies) argv.push_back(p.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  ProgramRun run;
  if (pid < 0) return run;
  auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto elapsed = std::chrono::steady_clock::now() - start;
    bool logged = !logFolder.empty() && fs::is_directory(logFolder) && !FindLog(logFolder).empty();
    if ((logged && elapsed > std::chrono::milliseconds(1500)) || elapsed > std::chrono::seconds(4))
      break;
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      run.exitedNormally = WIFEXITED(status);
      run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return run;
    }
  }
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      run.exitedNormally = WIFEXITED(status);
      run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return run;
}

std::string FindLog(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::string();
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    if (name.rfind("Log ", 0) == 0 && e.path().extension() == ".log") return e.path().string();
  }
  return std::string();
}

// The defaults, the window size too: the offscreen display is 1024 x 768, which the default
// 1280 x 720 window does not fit, but a size that does not fit is kept for a larger desktop.
const char kDefaultSettings[] =
    "\xEF\xBB\xBF\r\n; Pictaro Preferences\r\n[Settings]\r\nLanguage = en_GB\r\nMusic = 1\r\n"
    "GameScreen = 2\r\nResolution = 1\r\nSounds = 1\r\nMusicVolume = 60\r\n";

TEST(ProgramStart, PerUserFolderSettingsAndLogInAFreshHome) {
  test::TempFolder game, home;
  const std::string userDir = home.path + ".local/share/orvanel game studio/Pictaro!/";
  ProgramRun run = RunProgram(game.path, home.path, {"/log"}, userDir);
  ASSERT_TRUE(run.exitedNormally);
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_TRUE(fs::is_directory(userDir));
  EXPECT_EQ(test::ReadText(userDir + "Pictaro.prefs"), kDefaultSettings);
  std::string log = FindLog(userDir);
  ASSERT_FALSE(log.empty());
  std::string text = test::ReadText(log);
  EXPECT_EQ(text.rfind("Pictaro!\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\n[SYSTEM DETAILS]\r\nCPU Name:\t\t"), std::string::npos);
  EXPECT_NE(text.find("[PATHS]\r\nGameDir:\t\t" + game.path + "\r\nUserDir:\t\t" + userDir +
                      "\r\nSaveTo:\t\t" + userDir + "\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("[INITIAL SETTINGS]\r\nLanguage:\t\ten_GB\r\nGameScreen:\t\tBorderless\r\n"
                      "Music:\t\tOn\r\nScreenMode:\t\t1\r\n"),
            std::string::npos);
  EXPECT_TRUE(FindLog(game.path).empty());
}

// Runs the program with a settings file beside it and the log on; true when it ended normally
// with exit code 0.
bool RunPortable(const std::string& folder, const std::string& home, const std::string& prefs) {
  test::WriteText(folder + "Pictaro.prefs", prefs);
  ProgramRun run = RunProgram(folder, home, {"/LOG"}, folder);
  return run.exitedNormally && run.exitCode == 0;
}

TEST(ProgramStart, SettingsFileBesideTheProgramMakesItPortable) {
  test::TempFolder game, home;
  ASSERT_TRUE(RunPortable(game.path, home.path, "[Settings]\nMusicVolume=33\n"));
  std::string prefs = test::ReadText(game.path + "Pictaro.prefs");
  EXPECT_NE(prefs.find("MusicVolume = 33\r\n"), std::string::npos);
  EXPECT_FALSE(FindLog(game.path).empty());
  EXPECT_FALSE(fs::exists(home.path + ".local/share/orvanel game studio"));
}

// A display mode outside 0 to 2 (a hand-edited file) would end every start with the screen
// error and leave the file as it was: the game runs in the default mode and mends the file.
TEST(ProgramStart, AnUnknownDisplayModeStartsInTheDefaultModeAndIsRewritten) {
  test::TempFolder game, home;
  ASSERT_TRUE(RunPortable(game.path, home.path, "[Settings]\nGameScreen=7\nMusic=0\n"));
  const std::string log = test::ReadText(FindLog(game.path));
  EXPECT_NE(log.find("Unknown screen mode (7):\t\tBorderless\r\n"), std::string::npos);
  EXPECT_NE(log.find("Opening screen (Borderless):\t\tOK\r\n"), std::string::npos);
  EXPECT_NE(log.find("TileSize: \t\t"), std::string::npos);
  EXPECT_NE(test::ReadText(game.path + "Pictaro.prefs").find("GameScreen = 2\r\n"),
            std::string::npos);
}

// The trial, for real: run as a user who may not read them, the player's settings file
// and a set's progress file (mode 000) are kept whole at exit, and the log says so; the other
// sets' progress files are made as ever. Skipped where the tests cannot switch user.
TEST(ProgramStart, FilesAUserCannotReadAreKeptAtExit) {
  constexpr int kNobody = 65534;
  if (geteuid() != 0) GTEST_SKIP() << "only root can run the game as another user";
  test::TempFolder game, home;
  const std::string userDir = home.path + ".local/share/orvanel game studio/Pictaro!/";
  fs::create_directories(userDir);
  const std::vector<std::uint8_t> played(2336, 1);
  test::WriteText(userDir + "Pictaro.prefs", "[Settings]\r\nMusicVolume = 33\r\n");
  test::WriteBytes(userDir + "1-Nature.save", played);
  // Everything under the home belongs to that user, as a player's own files do.
  for (const auto& entry : fs::recursive_directory_iterator(home.path))
    ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chown(home.path.c_str(), kNobody, kNobody), 0);
  fs::permissions(game.path, fs::perms::all);
  for (const char* name : {"Pictaro.prefs", "1-Nature.save"})
    fs::permissions(userDir + name, fs::perms::none);

  ProgramRun run = RunProgram(game.path, home.path, {"/LOG"}, userDir, kNobody);
  ASSERT_TRUE(run.exitedNormally);
  ASSERT_EQ(run.exitCode, 0) << "126: the user could not be switched";
  EXPECT_EQ(test::ReadText(userDir + "Pictaro.prefs"), "[Settings]\r\nMusicVolume = 33\r\n");
  EXPECT_EQ(test::ReadBytes(userDir + "1-Nature.save"), played);
  for (const char* name : {"Pictaro.prefs", "1-Nature.save"})
    EXPECT_EQ(fs::status(userDir + name).permissions(), fs::perms::none) << name;
  EXPECT_EQ(test::ReadBytes(userDir + "2-AnimalsAndFlowers.save"),
            std::vector<std::uint8_t>(2336, 0));
  const std::string log = test::ReadText(FindLog(userDir));
  EXPECT_NE(log.find("Saving settings:\t\tSKIPPED (the file could not be read)\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Saving progress (1-Nature.save):\t\tSKIPPED (the file could not be read)"),
            std::string::npos)
      << log;
}

TEST(ProgramStart, NoLogWithoutTheSwitch) {
  test::TempFolder game, home;
  test::WriteText(game.path + "Pictaro.prefs", "");
  ProgramRun run = RunProgram(game.path, home.path, {"/LogX"}, "");
  ASSERT_TRUE(run.exitedNormally);
  EXPECT_TRUE(FindLog(game.path).empty());
}

}  // namespace
