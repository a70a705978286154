#include "display/screen_opening.h"

#include <algorithm>
#include <iterator>

#include "display/resolution.h"
#include "localisation/texts.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "shell/failure.h"
#include "shell/game.h"

namespace {

// The maker and the web address of the window title, as the credits screen names them
// (data/credits_lines.txt: Studio, Web).
constexpr const char* kMakerName = "orvanel game studio";
constexpr const char* kMakerWebAddress = "orvanel.example";
constexpr const char* kPointerFileName = "Pictaro.pointer";

}  // namespace

const char* DisplayModeLogName(int mode) {
  switch (mode) {
    case FullscreenMode: return "Fullscreen";
    case WindowedMode: return "Windowed";
    case BorderlessMode: return "Borderless";
    default: return nullptr;
  }
}

std::string WindowTitle() {
  return std::string("Pictaro! 1.0.0.0 - ") + kMakerName + " (" + kMakerWebAddress + ")";
}

WindowRoom DesktopRoom(const Game& game) {
  const platform::WindowFrame& frame = game.Desktop.windowFrame;
  return WindowRoom{{game.Desktop.usableWidth, game.Desktop.usableHeight},
                    {frame.left + frame.right, frame.top + frame.bottom}};
}

int OpenedResolution(const Game& game) {
  return FittingResolution(game.Settings.Resolution, DesktopRoom(game));
}

void DetermineScreenSize(Game& game, bool logDesktop) {
  // A mode no screen opens in (a hand-edited file) would end every start: the default instead.
  if (!DisplayModeLogName(game.Settings.GameScreen)) {
    const int mode = Settings{}.GameScreen;
    LogEntry(game.Log, "Unknown screen mode (" + std::to_string(game.Settings.GameScreen) + "):",
             DisplayModeLogName(mode));
    game.Settings.GameScreen = mode;
    game.EditedSettings.GameScreen = mode;
  }
  game.Desktop = platform::Desktop{};
  platform::ReadDesktop(game.Desktop);
  game.Desktop.windowFrame = platform::ReadWindowFrame();
  // A hand-edited index past the table names no size; a size too large for this desktop (another
  // monitor, a lower resolution) is kept, and opens at the largest that fits.
  game.Settings.Resolution = ValidResolution(game.Settings.Resolution);
  game.EditedSettings.Resolution = ValidResolution(game.EditedSettings.Resolution);
  game.ScreenWidth = game.Desktop.width;
  game.ScreenHeight = game.Desktop.height;
  if (logDesktop) {
    LogEntry(game.Log, "ScreenWidth:", game.ScreenWidth);
    LogEntry(game.Log, "ScreenHeight:", game.ScreenHeight);
  }
  if (game.Settings.GameScreen == WindowedMode) {
    PixelSize size = ResolutionSize(OpenedResolution(game));
    game.ScreenWidth = size.Width;
    game.ScreenHeight = size.Height;
  }
}

bool OpenGameScreen(Game& game) {
  const char* modeName = DisplayModeLogName(game.Settings.GameScreen);
  bool opened = false;
  if (modeName) {
    platform::ScreenRequest request;
    request.kind = platform::WindowKind(game.Settings.GameScreen);
    request.width = game.ScreenWidth;
    request.height = game.ScreenHeight;
    request.title = WindowTitle();
    request.cursorPath = game.GameDir + kPointerFileName;
    opened = platform::ScreenOpen(request);
    LogOk(game.Log, std::string("Opening screen (") + modeName + "):", opened);
  }
  if (!opened) return Fail(game, MessageText(game, "tErrorSCREEN"));
  LogEntry(game.Log, "Screenwidth:", game.ScreenWidth);
  LogEntry(game.Log, "Screenheight:", game.ScreenHeight);
  game.Input.MouseTaken = false;
  game.Input.FrameWasActive = true;
  // The game's own pointer starts at the screen's centre.
  if (game.Settings.GameScreen == FullscreenMode) platform::PointerPlace(game.ScreenWidth / 2, game.ScreenHeight / 2);
  return true;
}

void ShowGameWindow(Game& game) {
  if (game.Settings.GameScreen == FullscreenMode) return;
  platform::ScreenShowWindow();
}

void CloseGameScreen(Game& game) {
  // Whatever mode opens next, it finds the mouse as a fresh start does: not taken, no button
  // held, every latch open.
  platform::InputForgetWindow();
  platform::ScreenClose();
  game.Input.MouseTaken = false;
  std::fill(std::begin(game.Input.PressLatch), std::end(game.Input.PressLatch), true);
}
