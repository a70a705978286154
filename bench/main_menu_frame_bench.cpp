// The cost of one main-menu frame: callgrind instructions of the main thread for one pass of
// the real frame loop (events, presentation, the menu drawn, hover, keyboard) on a 1920 x 1080
// window with the software renderer and the shipped archives, the pointer resting on a button.
// Run it from the build folder: bench/main_menu_frame_bench (valgrind must be on the PATH). It
// re-runs itself under callgrind with the instrumentation switched on around one frame only.
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "assets/assets.h"
#include "display/screen_opening.h"
#include "flow/dispatch.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shell/frame_loop.h"
#include "shell/game.h"

namespace {

constexpr int kWarmUpFrames = 5;
constexpr int kHoveredButton = 1;

std::string DistFolder() {
  // The benchmark lives in <build>/bench/, the program folder is <build>/dist/.
  std::string exe = platform::ProgramPath();
  std::string bench = exe.substr(0, exe.find_last_of('/'));
  return bench.substr(0, bench.find_last_of('/')) + "/dist/";
}

void UseSoftwareOffscreen() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The measured run: started as the game starts, then straight to the menu.
int MenuFrame() {
  UseSoftwareOffscreen();
  platform::PlatformOptions options;
  options.frameCapOff = true;
  options.recordMessageBoxes = true;
  options.messageBoxRecordFile = "/dev/null";
  platform::SetPlatformOptions(options);
  auto game = std::make_unique<Game>();
  game->GameDir = DistFolder();
  game->SaveTo = "/nonexistent/";  // nothing is written
  game->Settings.Language = "en_GB";
  game->Settings.GameScreen = 1;
  game->Settings.Resolution = 3;  // 1920 x 1080
  game->Settings.Music = 0;
  if (!StartUpScreenAndContent(*game) || game->ScreenWidth != 1920) {
    std::fprintf(stderr, "start-up failed: is the program folder built into dist/?\n");
    return 1;
  }
  game->ScreenState = Screen::MainMenu;
  DispatchFreeSplash(*game);
  const ButtonEntry& button = game->Views.MainMenu.Entries[kHoveredButton];
  platform::PushMotion((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2, 0, 0);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) RunOneFrame(*game);
  if (game->MenuHover != kHoveredButton || game->ScreenState != Screen::MainMenu) {
    std::fprintf(stderr, "the menu is not in its measured state\n");
    return 1;
  }
  CALLGRIND_START_INSTRUMENTATION;
  RunOneFrame(*game);
  CALLGRIND_STOP_INSTRUMENTATION;
  ReleaseScreenAndContent(*game);
  return 0;
}

// This program re-run under callgrind; the main thread's instruction count.
std::optional<long long> Instructions() {
  const std::string out = "/tmp/main_menu_frame_bench." + std::to_string(getpid());
  const std::string mainThread = out + "-01";  // --separate-threads names it so
  std::remove(mainThread.c_str());
  const std::string command = "valgrind --tool=callgrind --separate-threads=yes "
                              "--instr-atstart=no --callgrind-out-file=" +
                              out + " " + platform::ProgramPath() + " frame >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  FILE* file = std::fopen(mainThread.c_str(), "r");
  if (status != 0 || !file) {
    if (file) std::fclose(file);
    return std::nullopt;
  }
  char line[512];
  std::optional<long long> total;
  while (std::fgets(line, sizeof line, file)) {
    if (std::strncmp(line, "summary:", 8) == 0 || std::strncmp(line, "totals:", 7) == 0)
      total = std::atoll(std::strchr(line, ':') + 1);
  }
  std::fclose(file);
  std::remove(mainThread.c_str());
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "frame") == 0) return MenuFrame();
  const std::optional<long long> count = Instructions();
  if (!count) {
    std::printf("main menu frame: not measured (valgrind missing, or the run failed: try "
                "'%s frame')\n",
                platform::ProgramPath().c_str());
    return 1;
  }
  std::printf("main menu frame, 1920x1080 windowed, software renderer: %lld instructions "
              "(main thread)\n",
              *count);
  return 0;
}
