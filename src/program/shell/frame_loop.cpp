#include "shell/frame_loop.h"

#include "assets/assets.h"
#include "assists/assists_keys.h"
#include "assists/assists_play.h"
#include "display/layout.h"
#include "display/screen_opening.h"
#include "flow/screen_flow.h"
#include "flow/screen_row.h"
#include "localisation/texts.h"
#include "platform/data_folder.h"
#include "platform/input.h"
#include "platform/logo_key.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "platform/termination.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/puzzle_set.h"
#include "screens/browser.h"
#include "screens/browser_view.h"
#include "screens/pointer_view.h"
#include "screens/thumbnail_cache.h"
#include "shell/failure.h"
#include "shell/fatal.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/shortcuts.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kInactiveSleepMs = 100;
// How long a frame's drawing waits for the shown set's thumbnails, leaving the rest of the
// frame's 16 ms to its drawing and presentation.
constexpr int kThumbnailWaitMs = 8;

bool Fullscreen() {
  return platform::ScreenIsOpen() && platform::ScreenKind() == platform::WindowKind::Fullscreen;
}

int CurrentTrack(const Game& game) { return RowOf(game.ScreenState).Music; }

// The current screen and, in fullscreen unless its row hides it, the game's pointer over it;
// also a repaint, since the back buffer is undefined after a presentation.
void DrawFrame(Game& game) {
  // Thumbnails not decoded within part of the frame are shown by the next frames, so that
  // paging never holds a frame up.
  ThumbnailCache& thumbnails = game.DrawState.Thumbnails;
  thumbnails.WaitUntil = platform::ClockMilliseconds() + kThumbnailWaitMs;
  DrawScreen(game, game.DrawState);
  thumbnails.WaitUntil = 0;
  if (Fullscreen() && !RowOf(game.ScreenState).HidesPointer) {
    platform::PointerPosition at = platform::Pointer();
    DrawPointer(game, at.x, at.y);
  }
}

void HandleWindowEvent(Game& game, const platform::WindowEvent& event) {
  using Kind = platform::WindowEventKind;
  const platform::WindowKind mode = platform::ScreenKind();
  // Clicks count whatever the previous frame was: the click that activates the window is a
  // click of the game as well.
  switch (event.kind) {
    case Kind::Activated:
    case Kind::Restored: ResumeWindowMusic(game); break;
    case Kind::Minimised:
      if (mode == platform::WindowKind::Windowed) PauseWindowMusic(game);
      break;
    case Kind::Deactivated:
      if (mode != platform::WindowKind::Borderless) break;
      PauseWindowMusic(game);
      // The first deactivation after a reopen comes from the reopen itself.
      if (game.ScreenReopened) game.ScreenReopened = false;
      else platform::ScreenMinimiseWindow();
      break;
    case Kind::Repaint:
      DrawFrame(game);
      platform::ScreenPresent();
      break;
    case Kind::CloseRequest: game.QuitRequested = true; break;
    case Kind::LeftReleased:
      ReleaseKeyHover(game);
      LeftClick(game, event.x, event.y);
      break;
    case Kind::RightReleased: RightClick(game); break;
    case Kind::MiddleReleased: MiddleClick(game); break;
    case Kind::Wheel: WheelTurn(game, event.param); break;
  }
}

// A click that switched to fullscreen ends the window events of this frame.
void TakeWindowEvents(Game& game) {
  platform::WindowEvent event;
  while (!Fullscreen() && platform::InputNextWindowEvent(event)) {
    HandleWindowEvent(game, event);
    ReopenWhenRequested(game);
  }
}

// An inactive screen: nothing drawn, no step, no input.
void InactiveIteration(Game& game) {
  PauseMusicWhileInactive(game, CurrentTrack(game), Fullscreen());
  platform::LogoKeyBlock(false);
  if (game.Input.MouseTaken) {
    platform::MouseTake(false);
    game.Input.MouseTaken = false;
  }
  platform::SleepMilliseconds(kInactiveSleepMs);
  platform::ScreenPresent();
  platform::InputDiscard();
}

void TakePolledMouse(Game& game) {
  const platform::PointerPosition at = platform::Pointer();
  bool down[3];
  ReadButtonsSeenDown(down);
  if (down[0] || down[1] || down[2]) ReleaseKeyHover(game);
  PolledMouse(game, at.x, at.y, down);
  ReopenWhenRequested(game);
}

void ActiveIteration(Game& game) {
  if (Fullscreen() && !game.Input.MouseTaken) {
    platform::MouseTake(true);
    game.Input.MouseTaken = true;
  }
  if (Fullscreen() && !game.Input.FrameWasActive) ResumeMusicAfterInactive(game, CurrentTrack(game));
  DrawFrame(game);
  StepScreen(game);
  if (!Fullscreen()) {
    platform::PointerPosition at = platform::Pointer();
    UpdateHover(game, at.x, at.y);
  } else {
    TakePolledMouse(game);
  }
  HandleKeyboard(game);
  ReopenWhenRequested(game);
  AssistsKeyboard(game);  // the keyboard's and the controllers' play and buttons
  ReopenWhenRequested(game);
}

void SetFrameCapAndFiltering() {
  platform::ScreenSetFrameCap(kFramesPerSecond);
  platform::ScreenSetBilinear(true);
}

void LogTileSize(Game& game) { LogEntry(game.Log, "TileSize: ", game.Layout.TileSize); }

// What depends on the screen, shared by start-up and a reopen.
bool OpenScreenAndContent(Game& game) {
  if (!OpenGameScreen(game)) return false;
  ComputeScreenLayout(game);
  if (!LoadImagePass(game)) return false;  // images, title-bar and logo metrics
  DiscoverPuzzleSets(game);                 // the sets with their progress
  BuildAllViews(game);  // the views of every menu and dialog, the main menu first
  LogTileSize(game);
  SetFrameCapAndFiltering();
  platform::ScreenPrepareScaledSprites();  // the views' art at its display size, once
  PrepareScreenshots(game);
  ShowGameWindow(game);
  return true;
}

}  // namespace

bool InitFacilities(Game& game) {
  struct Facility {
    const char* label;
    bool (*init)();
    const char* name;  // in the error message
  };
  static const Facility kFacilities[] = {
      {"InitSprite:", platform::InitSprite, "Sprite"},
      {"InitKeyboard:", platform::InitKeyboard, "Keyboard"},
      {"InitMouse:", platform::InitMouse, "Mouse"},
      {"InitSound:", platform::InitSound, "Sound"},
  };
  for (const Facility& facility : kFacilities) {
    const bool ok = facility.init();
    LogOk(game.Log, facility.label, ok);
    if (!ok) return Fail(game, MessageText(game, "tErrorSUBSYSTEM") + "  : " + facility.name);
  }
  return true;
}

void ComputeScreenLayout(Game& game) {
  game.Layout = ComputeLayout(game.ScreenWidth, game.ScreenHeight);
  LogEntry(game.Log, "AspectRatio:", game.Layout.AspectRatio);
  game.Ui.SplashStep = game.Layout.SplashStep;
  BrowserResetIcons(game);
  ScatterConfetti(game);
}

namespace {

bool StartScreenAndContent(Game& game) {
  StartUpEnumerateLanguages(game);
  StartUpLoadLanguage(game);
  if (!InitFacilities(game)) return false;
  DetermineScreenSize(game, true);
  if (!LoadFontPass(game) || !LoadSoundPass(game)) return false;
  if (!OpenScreenAndContent(game)) return false;
  if (game.Settings.Music != 0) StartMusic(game, kMenuMusic);
  return true;
}

bool ReopenScreenAndContent(Game& game) {
  SaveAllProgress(game);
  CloseGameScreen(game);
  DetermineScreenSize(game, false);
  if (!OpenScreenAndContent(game)) return false;
  if (Fullscreen()) platform::PointerPlace(game.ScreenWidth / 2, game.ScreenHeight / 2);
  game.Ui.IntroFrames = 0;
  EnterScreen(game, Screen::SplashSlide);
  return true;
}

}  // namespace

// The one place where a failure returned from below becomes fatal.
bool StartUpScreenAndContent(Game& game) {
  if (StartScreenAndContent(game)) return true;
  ReportFatalFailure(game);
  return false;
}

bool ReopenScreen(Game& game) {
  if (ReopenScreenAndContent(game)) return true;
  ReportFatalFailure(game);
  return false;
}

void ReopenWhenRequested(Game& game) {
  if (!game.ReopenRequested) return;
  game.ReopenRequested = false;
  // A failed reopen has shown its message; the game ends without saving.
  if (!ReopenScreen(game)) game.QuitRequested = true;
}

void ReadButtonsSeenDown(bool down[3]) {
  const platform::MouseButton buttons[3] = {platform::MouseButton::Left,
                                            platform::MouseButton::Middle,
                                            platform::MouseButton::Right};
  for (int i = 0; i < 3; ++i)
    down[i] = platform::ButtonDown(buttons[i]) || platform::ButtonPressed(buttons[i]);
}

bool RunOneFrame(Game& game) {
  platform::InputPump();
  if (platform::ComeForwardRequested()) platform::ScreenBringToFront();  // a second start
  if (Fullscreen()) platform::InputClearWindowEvents();  // the game never sees them there
  else TakeWindowEvents(game);
  platform::ScreenPresent();
  const bool active = platform::ScreenActive();
  if (active) ActiveIteration(game);
  else InactiveIteration(game);
  game.Input.FrameWasActive = active;
  AssistsFrame(game, active, platform::ClockMilliseconds());
  if (platform::TerminationRequested()) game.QuitRequested = true;
  return !game.QuitRequested;
}

void RunFrameLoop(Game& game) {
  while (RunOneFrame(game)) {
  }
}

void SaveAllProgress(Game& game) {
  if (game.SavingOff) return;
  const std::vector<bool> written = WriteAllProgress(game.PuzzleSetList, game.SaveTo);
  for (std::size_t i = 0; i < written.size(); ++i) {
    const PuzzleSet& set = game.PuzzleSetList.Sets[i];
    const std::string label = "Saving progress (" + set.SaveName + "):";
    if (set.ProgressFileUnreadable) LogEntry(game.Log, label, kSkippedUnreadable);
    else if (!written[i]) LogEntry(game.Log, label, "FAILED");
  }
  StoreAllResults(game);
}

void ReleaseScreenAndContent(Game& game) {
  ClearThumbnailCache(game.DrawState.Thumbnails);  // no decoding goes on past the libraries' end
  CloseGameScreen(game);
  ReleaseAssets(game);  // the sounds go before the mixer closes
  platform::SoundSystemQuit();
  platform::QuitScreenSystem();
}
