// The cost of one frame of the main menu, the browser and the board (playing, grid shown):
// callgrind instructions of the main thread for one pass of the real frame loop (events,
// presentation, the screen drawn, hover, keyboard) on a 1920 x 1080 window with the software
// renderer and the shipped archives, the pointer resting on a button; and of its floor, a
// minimal SDL program drawing the same picture: the same sprites' pixels at their display size,
// in the formats the game's textures use (opaque ones copied from RGB888, the others blended
// from ARGB8888, only their visible parts where the game draws only those), then presented.
// Run it from the build folder: bench/main_menu_frame_bench (valgrind must be on the PATH). It
// re-runs itself under callgrind with the instrumentation switched on around one frame only,
// once per screen for the game and once for the floor, and prints each ratio.
// Then the CPU of each screen at 60 frames a second: the game's real frame loop with its frame
// cap, and the floor drawing the same frame under the same cap, each for a few seconds in a
// process of its own, as CPU seconds (every thread) per wall second, and their ratio.
// `main_menu_frame_bench cpu` prints only these.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "display/screen_opening.h"
#include "platform/input.h"
#include "platform/sdl_internal.h"
#include "platform/system.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/tile_sprites.h"
#include "screens/thumbnail_cache.h"
#include "shell/frame_loop.h"
#include "shell/game.h"

namespace {

constexpr int kWarmUpFrames = 5;
constexpr int kHoveredButton = 1;
constexpr const char* kScreens[] = {"menu", "browser", "playing"};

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

constexpr double kCpuSeconds = 3.0;  // each screen's and each floor's run at 60 frames a second
constexpr int kFramesPerSecond = 60;

// Started as the game starts, then to the measured screen and warmed up; with the frame cap the
// real game has, or without it.
std::unique_ptr<Game> GameOn(const std::string& screen, bool frameCap = false) {
  UseSoftwareOffscreen();
  platform::PlatformOptions options;
  options.frameCapOff = !frameCap;
  options.recordMessageBoxes = true;
  options.messageBoxRecordFile = "/dev/null";
  // The offscreen display is 1024 x 768: a desktop that offers the measured window size.
  options.desktopWidth = 2560;
  options.desktopHeight = 1440;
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
    return nullptr;
  }
  game->ScreenState = Screen::MainMenu;
  SetAssetSprite(*game, SplashSprite, nullptr);
  if (screen == "browser") {
    game->ScreenState = Screen::PuzzleSetBrowser;
    // Every thumbnail of the shown set decoded before the frames are measured: a frame waits
    // for them only briefly, and under valgrind the decoding threads crawl, so the measured
    // frame would otherwise draw only some of what its floor draws.
    ShownSetPictures(*game, game->DrawState.Thumbnails);
  } else if (screen == "playing") {
    if (!StartPicture(*game, 0, StartMode::Play)) return nullptr;
    for (int i = 0; i < 1000 && game->ScreenState == Screen::BoardBuildIn; ++i)
      RunOneFrame(*game);
    game->ScreenState = Screen::Playing;
    game->Puzzle.GridShown = 1;
  }
  const ButtonEntry& button = ButtonsOf(game->Views, Screen::MainMenu).Entries[kHoveredButton];
  if (screen == "menu")
    platform::PushMotion((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2, 0,
                         0);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) RunOneFrame(*game);
  if (screen == "menu" && HoverOf(game->Ui, Screen::MainMenu) != kHoveredButton) {
    std::fprintf(stderr, "the menu is not in its measured state\n");
    return nullptr;
  }
  return game;
}

int GameFrame(const std::string& screen) {
  std::unique_ptr<Game> game = GameOn(screen);
  if (!game) return 1;
  CALLGRIND_START_INSTRUMENTATION;
  RunOneFrame(*game);
  CALLGRIND_STOP_INSTRUMENTATION;
  ReleaseScreenAndContent(*game);
  return 0;
}

// One sprite of the frame as the floor draws it: a one-colour fill, or a texture at its display
// size copied or blended whole or by its visible parts.
struct FloorDraw {
  SDL_Rect to{};
  bool fill = false;
  SDL_Color colour{};
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_Surface* pixels = nullptr;  // at display size, in the game texture's format
  std::vector<SDL_Rect> parts;    // empty: the whole texture
  SDL_Texture* texture = nullptr;
};

// The sprite's pixels at its display size in the format of the game's texture.
SDL_Surface* DisplayPixels(const platform::Sprite& sprite, bool opaque) {
  SDL_Surface* natural = nullptr;
  if (opaque) {
    natural = SDL_ConvertSurfaceFormat(sprite.surface, SDL_PIXELFORMAT_RGB888, 0);
  } else if (sprite.transparency == int(platform::Transparency::Key)) {
    SDL_Surface* noAlpha = SDL_ConvertSurfaceFormat(sprite.surface, SDL_PIXELFORMAT_RGB888, 0);
    SDL_SetColorKey(noAlpha, SDL_TRUE, SDL_MapRGB(noAlpha->format, 0, 0, 0));
    natural = SDL_ConvertSurfaceFormat(noAlpha, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(noAlpha);
  } else {
    natural = SDL_ConvertSurfaceFormat(sprite.surface, SDL_PIXELFORMAT_ARGB8888, 0);
  }
  if (natural->w == sprite.displayWidth && natural->h == sprite.displayHeight) return natural;
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, sprite.displayWidth,
                                                       sprite.displayHeight, 32,
                                                       natural->format->format);
  SDL_SoftStretchLinear(natural, nullptr, scaled, nullptr);
  SDL_FreeSurface(natural);
  return scaled;
}

// The frame's draws, recorded from one pass of the game's own drawing.
std::vector<FloorDraw> RecordFrame(Game& game) {
  std::vector<platform::DisplayedSprite> shown;
  platform::ScreenRecordDisplays(&shown);
  RunOneFrame(game);
  platform::ScreenRecordDisplays(nullptr);
  std::vector<FloorDraw> draws;
  for (const platform::DisplayedSprite& s : shown) {
    auto& sprite = const_cast<platform::Sprite&>(*s.sprite);
    FloorDraw d;
    d.to = {s.x, s.y, s.width, s.height};
    const bool opaque = sprite.transparency == int(platform::Transparency::None);
    if (sprite.uniform) {
      d.fill = true;
      d.colour = sprite.uniformColour;
      d.blend = s.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    } else {
      d.pixels = DisplayPixels(sprite, opaque);
      d.blend = s.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
      d.parts = sprite.visibleParts;
    }
    draws.push_back(std::move(d));
  }
  return draws;
}

// The floor's window with the recorded frame's textures made: nothing when it cannot be opened.
SDL_Renderer* OpenFloor(const std::string& screen, std::vector<FloorDraw>& draws) {
  {
    std::unique_ptr<Game> game = GameOn(screen);
    if (!game) return nullptr;
    draws = RecordFrame(*game);
    ReleaseScreenAndContent(*game);
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
  SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 1920, 1080, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return nullptr;
  for (FloorDraw& d : draws) {
    if (!d.pixels) continue;
    d.texture = SDL_CreateTexture(renderer, d.pixels->format->format, SDL_TEXTUREACCESS_STATIC,
                                  d.pixels->w, d.pixels->h);
    SDL_UpdateTexture(d.texture, nullptr, d.pixels->pixels, d.pixels->pitch);
    SDL_SetTextureBlendMode(d.texture, d.blend);
  }
  return renderer;
}

void DrawFloorFrame(SDL_Renderer* renderer, const std::vector<FloorDraw>& draws) {
  SDL_PumpEvents();
  // Cleared as the game clears, unless the first sprite covers the whole screen.
  const bool covered = !draws.empty() && draws.front().to.x <= 0 && draws.front().to.y <= 0 &&
                       draws.front().to.x + draws.front().to.w >= 1920 &&
                       draws.front().to.y + draws.front().to.h >= 1080;
  if (!covered) {
    SDL_SetRenderDrawColor(renderer, 23, 120, 181, 255);
    SDL_RenderClear(renderer);
  }
  for (const FloorDraw& d : draws) {
    if (d.fill) {
      SDL_SetRenderDrawBlendMode(renderer, d.blend);
      SDL_SetRenderDrawColor(renderer, d.colour.r, d.colour.g, d.colour.b, d.colour.a);
      SDL_RenderFillRect(renderer, &d.to);
    } else if (d.parts.empty() || d.blend == SDL_BLENDMODE_NONE) {
      SDL_RenderCopy(renderer, d.texture, nullptr, &d.to);
    } else {
      for (const SDL_Rect& part : d.parts) {
        const SDL_Rect at{d.to.x + part.x, d.to.y + part.y, part.w, part.h};
        SDL_RenderCopy(renderer, d.texture, &part, &at);
      }
    }
  }
  SDL_RenderPresent(renderer);
}

int FloorFrame(const std::string& screen) {
  std::vector<FloorDraw> draws;
  SDL_Renderer* renderer = OpenFloor(screen, draws);
  if (!renderer) return 1;
  for (int frame = 0; frame < 3; ++frame) {
    if (frame == 2) CALLGRIND_START_INSTRUMENTATION;
    DrawFloorFrame(renderer, draws);
    if (frame == 2) CALLGRIND_STOP_INSTRUMENTATION;
  }
  return 0;
}

double ProcessCpuSeconds() {  // every thread of the process
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double WallSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Frames run for kCpuSeconds after a second of warming up; prints the CPU seconds per wall
// second and the frames per second, for the parent to read.
template <typename Frame>
int PrintCpuOf(Frame frame) {
  for (const double until = WallSeconds() + 1.0; WallSeconds() < until;) frame();
  const double cpu0 = ProcessCpuSeconds(), wall0 = WallSeconds();
  int frames = 0;
  while (WallSeconds() - wall0 < kCpuSeconds) {
    frame();
    ++frames;
  }
  const double wall = WallSeconds() - wall0;
  std::printf("%.6f %.2f\n", (ProcessCpuSeconds() - cpu0) / wall, frames / wall);
  return 0;
}

int GameCpu(const std::string& screen) {
  std::unique_ptr<Game> game = GameOn(screen, true);
  if (!game) return 1;
  const int result = PrintCpuOf([&] { RunOneFrame(*game); });
  ReleaseScreenAndContent(*game);
  return result;
}

// The floor under a plain 60-per-second cap: each frame presented, then a sleep to the next
// frame's time.
int FloorCpu(const std::string& screen) {
  std::vector<FloorDraw> draws;
  SDL_Renderer* renderer = OpenFloor(screen, draws);
  if (!renderer) return 1;
  constexpr std::int64_t kPeriod = 1000000000 / kFramesPerSecond;
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  return PrintCpuOf([&] {
    DrawFloorFrame(renderer, draws);
    std::int64_t ns = std::int64_t(next.tv_nsec) + kPeriod;
    next.tv_sec += time_t(ns / 1000000000);
    next.tv_nsec = long(ns % 1000000000);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec > next.tv_sec || (now.tv_sec == next.tv_sec && now.tv_nsec > next.tv_nsec))
      next = now;  // late: the schedule restarts from now
    else
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
      }
  });
}

struct CpuUse {
  double perSecond = 0, framesPerSecond = 0;
};

// This program re-run in the given mode; what it printed.
std::optional<CpuUse> Cpu(const std::string& mode, const std::string& screen) {
  const std::string command = platform::ProgramPath() + " " + mode + " " + screen + " 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return std::nullopt;
  CpuUse use;
  const bool read = std::fscanf(out, "%lf %lf", &use.perSecond, &use.framesPerSecond) == 2;
  if (pclose(out) != 0 || !read) return std::nullopt;
  return use;
}

int PrintCpuFigures() {
  int failed = 0;
  for (const char* screen : kScreens) {
    const std::optional<CpuUse> game = Cpu("cpu-game", screen);
    const std::optional<CpuUse> floor = Cpu("cpu-floor", screen);
    if (!game || !floor) {
      std::printf("%s at 60 frames a second: not measured (try '%s cpu-game %s')\n", screen,
                  platform::ProgramPath().c_str(), screen);
      failed = 1;
      continue;
    }
    std::printf("%s at 60 frames a second, software renderer: game %.1f %% of a core (%.1f "
                "frames/s), floor %.1f %% (%.1f frames/s): %.2f x (goal <= 1.3)\n",
                screen, 100 * game->perSecond, game->framesPerSecond, 100 * floor->perSecond,
                floor->framesPerSecond, game->perSecond / floor->perSecond);
  }
  return failed;
}

// This program re-run under callgrind; the main thread's instruction count.
std::optional<long long> Instructions(const std::string& mode, const std::string& screen) {
  const std::string out = "/tmp/main_menu_frame_bench." + std::to_string(getpid());
  const std::string mainThread = out + "-01";  // --separate-threads names it so
  std::remove(mainThread.c_str());
  const std::string command = "valgrind --tool=callgrind --separate-threads=yes "
                              "--instr-atstart=no --callgrind-out-file=" +
                              out + " " + platform::ProgramPath() + " " + mode + " " + screen +
                              " >/dev/null 2>&1";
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
  if (argc > 2 && std::strcmp(argv[1], "frame") == 0) return GameFrame(argv[2]);
  if (argc > 2 && std::strcmp(argv[1], "floor") == 0) return FloorFrame(argv[2]);
  if (argc > 2 && std::strcmp(argv[1], "cpu-game") == 0) return GameCpu(argv[2]);
  if (argc > 2 && std::strcmp(argv[1], "cpu-floor") == 0) return FloorCpu(argv[2]);
  if (argc > 1 && std::strcmp(argv[1], "cpu") == 0) return PrintCpuFigures();
  int failed = 0;
  for (const char* screen : kScreens) {
    const std::optional<long long> game = Instructions("frame", screen);
    const std::optional<long long> floor = Instructions("floor", screen);
    if (!game || !floor) {
      std::printf("%s frame: not measured (valgrind missing, or the run failed: try '%s frame "
                  "%s' and '%s floor %s')\n",
                  screen, platform::ProgramPath().c_str(), screen,
                  platform::ProgramPath().c_str(), screen);
      failed = 1;
      continue;
    }
    std::printf("%s frame, 1920x1080 windowed, software renderer: %lld instructions (main "
                "thread), floor %lld: %.2f x (goal <= 1.3)\n",
                screen, *game, *floor, double(*game) / double(*floor));
  }
  return PrintCpuFigures() | failed;
}
