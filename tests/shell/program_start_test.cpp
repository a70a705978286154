// Starts the real program from a copy of the program folder, with a fresh home, and checks what
// it leaves on disk after a termination request.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "test_support.h"

namespace {
namespace fs = std::filesystem;

struct ProgramRun {
  int exitCode = -1;
  bool exitedNormally = false;
};

std::string FindLog(const std::string& folder);

bool Ended(pid_t pid, bool block, ProgramRun& run) {
  int status = 0;
  if (waitpid(pid, &status, block ? 0 : WNOHANG) != pid) return false;
  run.exitedNormally = WIFEXITED(status);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

// Waits for the started program: when it has not ended by itself, asks it to end with SIGTERM
// once a log has appeared in `logFolder` and the game has had a moment to get going (or after a
// grace period), and waits for the exit.
ProgramRun AwaitProgram(pid_t pid, const std::string& logFolder) {
  ProgramRun run;
  if (pid < 0) return run;
  auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto elapsed = std::chrono::steady_clock::now() - start;
    bool logged = !logFolder.empty() && fs::is_directory(logFolder) && !FindLog(logFolder).empty();
    if ((logged && elapsed > std::chrono::milliseconds(1500)) || elapsed > std::chrono::seconds(4))
      break;
    if (Ended(pid, false, run)) return run;
  }
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (Ended(pid, false, run)) return run;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  Ended(pid, true, run);
  return {};
}

std::vector<char*> ArgumentsOf(std::string& program, std::vector<std::string>& params) {
  std::vector<char*> argv{program.data()};
  for (auto& p : params) argv.push_back(p.data());
  argv.push_back(nullptr);
  return argv;
}

void CopyProgramFolder(const std::string& folder) {
  fs::copy(PICTARO_DIST_DIR, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Starts pictaro in `folder` with the given parameters (as the user and group `asUser` when
// given, with its temporary folder in `home`).
pid_t StartProgram(const std::string& folder, const std::string& home,
                   const std::vector<std::string>& params, int asUser = -1) {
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
    std::vector<std::string> copies = params;
    execv(program.c_str(), ArgumentsOf(program, copies).data());
    _exit(127);
  }
  return pid;
}

// Copies dist/ into `folder`, runs pictaro there and awaits it.
ProgramRun RunProgram(const std::string& folder, const std::string& home,
                      const std::vector<std::string>& params, const std::string& logFolder,
                      int asUser = -1) {
  CopyProgramFolder(folder);
  return AwaitProgram(StartProgram(folder, home, params, asUser), logFolder);
}

// Runs the program in `folder` as a user the system does not know (no line in the user
// database, so no home from it either), from `workingFolder`, with an environment of nothing but
// the SDL variables the tests run under and TMPDIR: as `env -i` leaves a program started by a
// service or a script. Skipped where the tests cannot switch user.
constexpr int kUnknownUser = 12345;
ProgramRun RunAsUnknownUser(const std::string& folder, const std::string& workingFolder,
                            const std::string& tempFolder, const std::vector<std::string>& params,
                            const std::string& logFolder) {
  std::vector<std::string> env{"TMPDIR=" + tempFolder};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("SDL_", 0) == 0) env.push_back(*e);
  std::string program = folder + "pictaro";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(workingFolder.c_str()) != 0 || setgroups(0, nullptr) != 0 ||
        setgid(gid_t(kUnknownUser)) != 0 || setuid(uid_t(kUnknownUser)) != 0)
      _exit(126);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> copies = params;
    execve(program.c_str(), ArgumentsOf(program, copies).data(), envp.data());
    _exit(127);
  }
  return AwaitProgram(pid, logFolder);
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

// A program copied out without its data files (unpacked alone from an archive, a broken
// install) says which file it missed and in which folder it looked, in English when no language
// could be loaded; the box is recorded, and the program ends by itself.
TEST(ProgramStart, AMissingDataFileIsNamedWithTheFolderLookedIn) {
  const struct {
    const char* what;
    std::vector<const char*> removed;
    const char* prefs;  // beside the program, when not empty
    const char* title;
    const char* text;
  } cases[] = {
      {"no data files at all", {"Pictaro.data", "Pictaro.languages"}, "", "Pictaro!::Error",
       "A file of the game is missing or damaged. Please install Pictaro! again."},
      {"no asset archive, in German", {"Pictaro.data"}, "[Settings]\nLanguage=de_DE\n",
       "Pictaro!::Fehler",
       "Eine Datei des Spiels fehlt oder ist beschädigt. Bitte installiere Pictaro! neu."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder game, home;
    CopyProgramFolder(game.path);
    for (const char* name : c.removed) fs::remove_all(game.path + name);
    if (*c.prefs) test::WriteText(game.path + "Pictaro.prefs", c.prefs);
    const std::string boxes = home.path + "boxes.txt";
    ProgramRun run = AwaitProgram(
        StartProgram(game.path, home.path, {"/LOG", "--platform-record-message-boxes=" + boxes}),
        "");
    ASSERT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(test::ReadText(boxes),
              std::string(c.title) + "\n" + c.text + "\n\n" + game.path + "Pictaro.data\n");
  }
}

// "name size modification-time" of every file under `folder`, by name.
std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> listing;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    struct stat st {};
    if (lstat(e.path().c_str(), &st) != 0) continue;
    listing.insert(fs::relative(e.path(), folder).string() + " " + std::to_string(st.st_size) +
                   " " + std::to_string(st.st_mtim.tv_sec) + "." +
                   std::to_string(st.st_mtim.tv_nsec));
  }
  return listing;
}

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

void GiveToUnknownUser(const std::string& folder) {
  ASSERT_EQ(chown(folder.c_str(), kUnknownUser, kUnknownUser), 0);
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    ASSERT_EQ(lchown(entry.path().c_str(), kUnknownUser, kUnknownUser), 0);
}

// A start with no home and no entry in the user database, from a working folder that holds a
// stale temporary file of the kind the game clears from its own folders. The working folder is
// the starter's (a script's, a service's): it must come out as it went in.
struct StartWithoutHome {
  static constexpr const char* kStale = "pictaro-0badf00d.pictaro-tmp";
  test::TempFolder game, working, temp;
  ProgramRun run;
  std::string Boxes() const { return temp.path + "boxes.txt"; }
  void Run(const std::string& logFolder) {
    test::WriteText(working.path + kStale, "left by a crash elsewhere");
    GiveToUnknownUser(working.path);
    GiveToUnknownUser(temp.path);
    run = RunAsUnknownUser(game.path, working.path, temp.path,
                           {"/LOG", "--platform-record-message-boxes=" + Boxes()}, logFolder);
  }
};

TEST(ProgramStart, WithoutAHomeAWritableProgramFolderKeepsTheGame) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can run the game as another user";
  StartWithoutHome start;
  CopyProgramFolder(start.game.path);
  GiveToUnknownUser(start.game.path);
  start.Run(start.game.path);
  ASSERT_TRUE(start.run.exitedNormally);
  ASSERT_EQ(start.run.exitCode, 0) << "126: the user could not be switched";
  EXPECT_EQ(Names(start.working.path), std::set<std::string>{StartWithoutHome::kStale});
  EXPECT_EQ(test::ReadText(start.game.path + "Pictaro.prefs"), kDefaultSettings);
  for (const auto& e : fs::directory_iterator(PICTARO_DIST_DIR)) {
    if (e.path().extension() != ".ptro") continue;
    const std::string save = e.path().stem().string() + ".save";
    EXPECT_EQ(fs::file_size(start.game.path + save), 2336u) << save;
  }
  const std::string log = test::ReadText(FindLog(start.game.path));
  EXPECT_NE(log.find("UserDir:\t\t\r\nSaveTo:\t\t" + start.game.path +
                     "\r\nSaving:\t\tGameDir (no per-user folder)\r\n"),
            std::string::npos)
      << log;
  EXPECT_FALSE(fs::exists(start.Boxes())) << "a box where everything is saved";
}

TEST(ProgramStart, WithoutAHomeAReadOnlyProgramFolderPlaysWithoutSaving) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can run the game as another user";
  StartWithoutHome start;
  CopyProgramFolder(start.game.path);  // the root's: the unknown user cannot write there
  const std::set<std::string> before = Listing(start.game.path);
  start.Run(start.temp.path);
  ASSERT_TRUE(start.run.exitedNormally);
  ASSERT_EQ(start.run.exitCode, 0) << "126: the user could not be switched";
  EXPECT_EQ(Names(start.working.path), std::set<std::string>{StartWithoutHome::kStale});
  EXPECT_EQ(Listing(start.game.path), before);
  // Told once on screen, and in the log, which has nowhere but the temporary folder to go.
  EXPECT_EQ(test::ReadText(start.Boxes()),
            "Pictaro!\nNothing can be saved this time: there is no home folder, and the game's "
            "own folder cannot be written.\n");
  const std::string log = FindLog(start.temp.path);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(test::ReadText(log).find(
                "\r\nSaving:\t\tOFF (no per-user folder, and GameDir cannot be written)\r\n"),
            std::string::npos);
}

}  // namespace
