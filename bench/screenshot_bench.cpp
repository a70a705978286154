// F2 in the frame loop: how long the frame that takes a screenshot is held up, at 1920 x 1080
// and 3840 x 2160 with the software renderer, against grabbing, encoding and writing the shot
// within the frame. Run it from the build folder: bench/screenshot_bench [folder to write to].
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/image.h"
#include "platform/parallel.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "shell/game.h"
#include "shell/shortcuts.h"

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? std::string(argv[1]) + "/" : "/tmp/screenshot_bench/";
  mkdir(folder.c_str(), 0755);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  platform::PlatformOptions options;
  options.frameCapOff = true;
  options.desktopWidth = 3840;
  options.desktopHeight = 2160;
  platform::SetPlatformOptions(options);
  if (!platform::InitSprite()) return 1;
  auto game = std::make_unique<Game>();
  game->SaveTo = folder;
  for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
    if (!platform::ScreenOpen({platform::WindowKind::Windowed, width, height, "shot", ""})) {
      std::fprintf(stderr, "no %dx%d screen\n", width, height);
      return 1;
    }
    game->ScreenWidth = width;
    game->ScreenHeight = height;
    PrepareScreenshots(*game);  // as the screen's opening does
    FinishScreenshots(*game);
    constexpr int kShots = 5;
    double inFrame = 0, behind = 0;
    for (int shot = 0; shot < kShots; ++shot) {
      platform::ScreenClear({std::uint8_t(shot * 40), 90, 160});
      auto start = std::chrono::steady_clock::now();
      platform::Image frame;
      const bool ok = platform::ScreenGrab(frame) &&
                      platform::WriteWholeFile(folder + "inframe.bmp", platform::EncodeBmp32(frame));
      inFrame += MsSince(start);
      if (!ok) std::fprintf(stderr, "the shot was not written\n");
      start = std::chrono::steady_clock::now();
      TakeScreenshot(*game);
      behind += MsSince(start);
      FinishScreenshots(*game);  // outside the measured frame
    }
    std::printf("screenshot at %dx%d: the frame held up %.2f ms (grab, then written behind the "
                "loop), against %.2f ms written within the frame: %.2f x\n",
                width, height, behind / kShots, inFrame / kShots, behind / inFrame);
    platform::ScreenClose();
  }
  platform::QuitScreenSystem();
  return 0;
}
