// Starts the game from a program folder on whatever screen SDL is given (the offscreen one in
// scripts/language-sheets), then shows every screen that carries texts in every language it
// ships and writes each frame as a PNG file, for judging the translations by eye.
//
//   screen_shots DIST_DIR OUTPUT_DIR [--resolution N] [--scale S] [--language ID] [--screen NAME]
//
// Writes OUTPUT_DIR/ID-NN-NAME.png. --resolution picks the window size (an index of the
// settings screen's list, default 3: 1920x1080); --scale shrinks the frames (default 1);
// --language and --screen, each given any number of times, keep to those.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "flow/screen_flow.h"
#include "localisation/language.h"
#include "localisation/texts.h"
#include "platform/image.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/tile_sprites.h"
#include "screens/settings_view.h"
#include "shell/frame_loop.h"
#include "shell/game.h"
#include "shell/screen_state.h"

namespace {

struct Shot {
  const char* name;
  Screen state;
};
// The browser's sets and the board carry no texts of the language; the dialogs over them do.
// They are shot as well, to compare how every screen is drawn.
const Shot kShots[] = {
    {"main-menu", Screen::MainMenu},       {"settings", Screen::SettingsScreen},
    {"help", Screen::HelpScreen},          {"credits", Screen::CreditsScreen},
    {"quit", Screen::QuitDialog},          {"start-dialog", Screen::StartDialog},
    {"controls", Screen::PicturePreview},  {"game-menu", Screen::InGameMenu},
    {"leave", Screen::LeaveDialog},        {"browser", Screen::PuzzleSetBrowser},
    {"playing", Screen::Playing},
};

bool Wanted(const std::vector<std::string>& only, const std::string& name) {
  return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
}

bool WritePng(const platform::Image& frame, double scale, const std::string& path) {
  platform::Image image = frame;
  if (scale != 1.0)
    image = platform::ResizeImage(frame, std::max(1, int(frame.width * scale)),
                                  std::max(1, int(frame.height * scale)));
  // Opaque: the grabbed frame's alpha is not meant to be seen.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4) != 0;
}

// A picture started and built in, waiting on its preview: the board the game's dialogs and the
// controls panel stand over.
bool StartAPicture(Game& game) {
  if (!StartPicture(game, 0, StartMode::Play)) return false;
  for (int i = 0; i < 1000 && game.ScreenState == Screen::BoardBuildIn; ++i)
    if (!RunOneFrame(game)) return false;
  return game.ScreenState == Screen::PicturePreview;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: screen_shots DIST_DIR OUTPUT_DIR [--resolution N] [--scale S] "
                         "[--language ID] [--screen NAME]\n");
    return 2;
  }
  const std::string output = std::string(argv[2]) + "/";
  int resolution = 3;
  double scale = 1.0;
  std::vector<std::string> languages, screens;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--resolution") resolution = std::atoi(value.c_str());
    else if (option == "--scale") scale = std::clamp(std::atof(value.c_str()), 0.05, 1.0);
    else if (option == "--language") languages.push_back(value);
    else if (option == "--screen") screens.push_back(value);
  }

  platform::PlatformOptions options;
  options.frameCapOff = true;
  options.recordMessageBoxes = true;  // a failure is told here, not in a box
  // The offscreen display is small: a desktop that takes every window size keeps the one asked.
  options.desktopWidth = options.desktopUsableWidth = 3840;
  options.desktopHeight = options.desktopUsableHeight = 2160;
  platform::SetPlatformOptions(options);
  auto game = std::make_unique<Game>();
  game->GameDir = std::string(argv[1]) + "/";
  game->SaveTo = output;  // nothing is saved, but nothing may go to the player's folder either
  game->Settings.Language = "en_GB";
  game->Settings.GameScreen = 1;
  game->Settings.Resolution = resolution;
  game->Settings.Music = 0;
  game->Settings.Sounds = 0;
  if (!StartUpScreenAndContent(*game) || !StartAPicture(*game)) {
    std::fprintf(stderr, "screen_shots: the game did not start from %s\n", argv[1]);
    return 1;
  }

  int written = 0, failed = 0;
  const std::vector<LanguageInfo> list = game->Languages.LanguageList;
  for (const LanguageInfo& language : list) {
    if (!Wanted(languages, language.Id)) continue;
    if (!ApplyLanguage(*game, language.Id)) {
      std::fprintf(stderr, "screen_shots: %s does not load\n", language.Id.c_str());
      ++failed;
      continue;
    }
    RebuildViewsForLanguage(*game);
    // The settings screen shows music on and sound effects off: both words of the language.
    game->EditedSettings = game->Settings;
    game->EditedSettings.Music = 1;
    ShowSettings(*game, 0);
    for (std::size_t n = 0; n < std::size(kShots); ++n) {
      const Shot& shot = kShots[n];
      if (!Wanted(screens, shot.name)) continue;
      game->ScreenState = shot.state;
      platform::Image frame;
      // The frame is drawn, not yet shown: what the next present would put on the screen.
      const bool ok = RunOneFrame(*game) && platform::ScreenGrab(frame);
      char number[8];
      std::snprintf(number, sizeof number, "%02zu", n + 1);
      const std::string path = output + language.Id + "-" + number + "-" + shot.name + ".png";
      if (ok && WritePng(frame, scale, path)) {
        ++written;
      } else {
        std::fprintf(stderr, "screen_shots: %s not written\n", path.c_str());
        ++failed;
      }
    }
  }
  ReleaseScreenAndContent(*game);
  std::printf("screen_shots: %d frames written to %s\n", written, output.c_str());
  return failed == 0 && written > 0 ? 0 : 1;
}
