// The game with a thousand and with ten thousand sets against the same game with one, in one
// run: one shipped set hard-linked under every name in a temporary program folder, the game
// started from it in a process of its own (the real start-up, frame loop and 60-per-second
// limiter, software renderer, windowed 1920 x 1080, offscreen unless SDL_VIDEODRIVER says
// otherwise), the configurations interleaved. Printed for each: the start to the first frame and
// to the first main-menu frame, the process's peak resident memory at the menu and after paging
// through 40 sets in the browser, the browser's first frame; for many sets, the frames from a
// page to the frame that shows the new set's thumbnails, to the next set (decoded ahead while the
// player looked at the shown one), ten sets on (decoded when shown) and five sets on, the wheel
// turned once a frame (faster than the decoding ahead), counted from the last turn; then the
// exit (settings, every set's progress, the release) with the progress files of an earlier exit
// in the save folder and nothing played, and the files it replaced. Medians, and each figure of
// many sets as a ratio to one set.
//
//   many_sets_bench [rounds]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "shell/frame_loop.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60;
constexpr int kBrowsedSets = 40;

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

// The thumbnails the frame displayed: sprites of a browser cell's size.
int ThumbnailsShown(const Game& game, const std::vector<platform::DisplayedSprite>& shown) {
  return int(std::count_if(shown.begin(), shown.end(), [&](const platform::DisplayedSprite& s) {
    return s.width == game.Layout.CellWidth && s.height == game.Layout.CellHeight;
  }));
}

// Frames from the wheel's turn by `notches` to the frame that shows the new set's sixteen
// thumbnails, and the time to the end of that frame in frames of 1/60 s. With `oneAFrame`, the
// notches come one a frame (a player turning the wheel fast) and the count starts at the last.
void Page(Game& game, int notches, double& frames, double& time, bool oneAFrame = false) {
  for (int i = 0; i < notches; ++i) {
    platform::PushWheel(-1);
    if (oneAFrame && i + 1 < notches) RunOneFrame(game);
  }
  const auto t0 = Clock::now();
  std::vector<platform::DisplayedSprite> shown;
  for (int n = 1; n <= 60; ++n) {
    shown.clear();
    platform::ScreenRecordDisplays(&shown);
    RunOneFrame(game);
    platform::ScreenRecordDisplays(nullptr);
    if (ThumbnailsShown(game, shown) >= kSetPictureCount) {
      frames = n;
      time = MsSince(t0) / kFrameMs;
      return;
    }
  }
  frames = time = -1;
}

// The child: one start from `dir`, its figures printed as "name value" lines.
int Child(const std::string& dir, const std::string& saveTo, Clock::time_point t0) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::PlatformOptions options;
  options.recordMessageBoxes = true;
  // The offscreen display is small: a desktop that takes the window size asked for.
  options.desktopWidth = options.desktopUsableWidth = 3840;
  options.desktopHeight = options.desktopUsableHeight = 2160;
  platform::SetPlatformOptions(options);
  auto game = std::make_unique<Game>();
  game->GameDir = dir;
  game->SaveTo = saveTo;
  game->Settings.Language = "en_GB";
  game->Settings.GameScreen = 1;
  game->Settings.Resolution = 3;  // 1920 x 1080
  if (!StartUpScreenAndContent(*game) || game->ScreenWidth != 1920) return 1;
  RunOneFrame(*game);
  std::printf("first_frame_s %f\n", MsSince(t0) / 1000);
  while (game->ScreenState != Screen::MainMenu)
    if (!RunOneFrame(*game)) return 1;
  RunOneFrame(*game);
  std::printf("main_menu_s %f\n", MsSince(t0) / 1000);
  // Half a second on the menu before the start button, as a quick player takes.
  for (int i = 0; i < 30; ++i) RunOneFrame(*game);
  std::printf("peak_at_menu_MiB %f\n", PeakResidentMiB());
  std::printf("sets %d\n", int(game->PuzzleSetList.Sets.size()));

  game->ScreenState = Screen::PuzzleSetBrowser;  // as the menu's start button does
  const auto entered = Clock::now();
  RunOneFrame(*game);
  std::printf("browser_first_frame_frames %f\n", MsSince(entered) / kFrameMs);
  if (game->PuzzleSetList.Sets.size() > 20) {
    double frames = 0, time = 0;
    for (int i = 0; i < 10; ++i) RunOneFrame(*game);  // the player looks at the first set
    Page(*game, 1, frames, time);
    std::printf("page_to_next_frames %f\npage_to_next_time_frames %f\n", frames, time);
    for (int i = 0; i < 10; ++i) RunOneFrame(*game);
    Page(*game, 10, frames, time);
    std::printf("page_ten_on_frames %f\npage_ten_on_time_frames %f\n", frames, time);
    for (int i = 0; i < 10; ++i) RunOneFrame(*game);
    Page(*game, 5, frames, time, true);
    std::printf("page_jump_five_frames %f\npage_jump_five_time_frames %f\n", frames, time);
  }
  for (int n = 0; n < kBrowsedSets; ++n) {
    platform::PushWheel(-1);
    for (int i = 0; i < 6; ++i) RunOneFrame(*game);
  }
  std::printf("peak_after_browsing_MiB %f\n", PeakResidentMiB());
  const std::uint64_t writes = platform::AtomicWrites();
  const auto quit = Clock::now();
  ExitSequence(*game);
  std::printf("exit_s %f\n", MsSince(quit) / 1000);
  std::printf("exit_files_replaced %f\n", double(platform::AtomicWrites() - writes));
  return 0;
}

struct Folder {
  std::string path;
  explicit Folder(const std::string& name) : path(fs::temp_directory_path().string() + "/" + name + "/") {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// A program folder of the shipped data files with the first shipped set under `sets` names.
void MakeProgramFolder(const std::string& dir, int sets) {
  const std::string dist = std::string(PICTARO_DIST_DIR) + "/";
  for (const char* file : {"Pictaro.data", "Pictaro.languages", "Pictaro.pointer"})
    fs::create_hard_link(dist + file, dir + file);
  for (int n = 0; n < sets; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "set%05d.ptro", n);
    fs::create_hard_link(dist + "1-Nature.ptro", dir + name);
  }
}

// The save folder as an earlier exit left it: a progress file of no progress for every set.
void MakeSaveFolder(const std::string& dir, int sets) {
  const std::vector<char> noProgress(2336, 0);
  for (int n = 0; n < sets; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "set%05d.save", n);
    std::ofstream(dir + name, std::ios::binary)
        .write(noProgress.data(), std::streamsize(noProgress.size()));
  }
}

using Figures = std::map<std::string, double>;

bool RunChild(const std::string& self, const std::string& dir, const std::string& saveTo,
              Figures& figures) {
  int out[2];
  if (pipe(out) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    execl(self.c_str(), self.c_str(), "--child", dir.c_str(), saveTo.c_str(), nullptr);
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  close(out[0]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  std::istringstream lines(text);
  std::string name;
  double value = 0;
  while (lines >> name >> value) figures[name] = value;
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--child")
    return Child(std::string(argv[2]) + "/", std::string(argv[3]) + "/", Clock::now());
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const int counts[] = {1, 1000, 10000};
  std::vector<std::unique_ptr<Folder>> dirs, saves;
  for (int sets : counts) {
    dirs.push_back(std::make_unique<Folder>("pictaro-bench-sets-" + std::to_string(sets)));
    MakeProgramFolder(dirs.back()->path, sets);
    saves.push_back(std::make_unique<Folder>("pictaro-bench-sets-save-" + std::to_string(sets)));
    MakeSaveFolder(saves.back()->path, sets);
  }
  std::map<int, std::map<std::string, std::vector<double>>> runs;
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t c = 0; c < std::size(counts); ++c) {
      Figures figures;
      if (!RunChild(self, dirs[c]->path, saves[c]->path, figures) ||
          figures["sets"] != counts[c]) {
        std::fprintf(stderr, "many_sets_bench: the game with %d sets did not run\n", counts[c]);
        return 1;
      }
      for (const auto& [name, value] : figures) runs[counts[c]][name].push_back(value);
    }
  }
  std::printf("median of %d interleaved runs; ratio: to the game with one set\n", rounds);
  std::printf("%-30s %12s %12s %8s %12s %8s\n", "", "1 set", "1000 sets", "ratio", "10000 sets",
              "ratio");
  for (const auto& [name, one] : runs[1]) {
    if (name == "sets") continue;
    const double base = Median(one);
    std::printf("%-30s %12.3f", name.c_str(), base);
    for (int sets : {1000, 10000}) {
      const double value = Median(runs[sets][name]);
      std::printf(" %12.3f %8.2f", value, base > 0 ? value / base : 0.0);
    }
    std::printf("\n");
  }
  for (const auto& [name, many] : runs[1000]) {
    if (runs[1].count(name)) continue;
    std::printf("%-30s %12s %12.3f %8s %12.3f\n", name.c_str(), "-", Median(many), "",
                Median(runs[10000][name]));
  }
  return 0;
}
