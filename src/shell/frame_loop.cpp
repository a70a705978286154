/*
 * Brings the screen and its content up in a fixed order, runs the game frame by frame and takes
 * everything down again. A frame pumps input, takes window events, presents what the previous
 * iteration drew, then draws anew and advances the intro, timers, mouse and keyboard; an inactive
 * screen mostly sleeps. Clicks arrive as window events outside fullscreen and as polled buttons in
 * fullscreen. Start-up and ReopenScreen share OpenScreenAndContent, where the layout must precede
 * the images and the images the views.
 */
#include "shell/frame_loop.h"

#include "assets/assets.h"
#include "assists/assists.h"
#include "display/layout.h"
#include "display/screen_opening.h"
#include "flow/dispatch.h"
#include "platform/input.h"
#include "platform/logo_key.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_set.h"
#include "screens/view_building.h"
#include "shell/fatal.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/shortcuts.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kInactiveSleepMs = 100;
constexpr int kSplashStillFrames = 100;  // shown still while IntroFrames has not exceeded this
constexpr int kSplashSlideFrames = 25;

bool Fullscreen() {
  return platform::ScreenIsOpen() && platform::ScreenKind() == platform::WindowKind::Fullscreen;
}

// Phases 4 and 5; also a repaint, since the back buffer is undefined after a presentation.
void DrawFrame(Game& game) {
  DispatchDrawView(game);
  // Fullscreen draws the pointer itself, last so that it lies on top. The test relies on the order
  // of the Screen values: those below MainMenu show no pointer.
  if (Fullscreen() && int(game.ScreenState) >= int(Screen::MainMenu)) {
    platform::PointerPosition at = platform::Pointer();
    DispatchDrawPointer(game, at.x, at.y);
  }
}

void HandleWindowEvent(Game& game, const platform::WindowEvent& event) {
  using Kind = platform::WindowEventKind;
  const platform::WindowKind mode = platform::ScreenKind();
  // Clicks count whatever the previous frame was: the click that activates the window is a
  // click of the game as well.
  switch (event.kind) {
    case Kind::Activated:
    case Kind::Restored: DispatchMusicResume(game); break;
    case Kind::Minimised:
      if (mode == platform::WindowKind::Windowed) DispatchMusicPause(game);
      break;
    case Kind::Deactivated:
      // Only borderless mode pauses and minimises here; windowed mode pauses the music on
      // Minimised instead.
      if (mode != platform::WindowKind::Borderless) break;
      DispatchMusicPause(game);
      // The first deactivation after a reopen comes from the reopen itself.
      if (game.ScreenReopened) game.ScreenReopened = false;
      else platform::ScreenMinimiseWindow();
      break;
    case Kind::Repaint:
      DrawFrame(game);
      platform::ScreenPresent();
      break;
    case Kind::CloseRequest: game.QuitRequested = true; break;
    case Kind::LeftReleased: DispatchLeftClick(game, event.x, event.y); break;
    case Kind::RightReleased: DispatchRightClick(game); break;
    case Kind::MiddleReleased: DispatchMiddleClick(game); break;
    case Kind::Wheel: DispatchWheel(game, event.param); break;
  }
}

// Phase 1. A click that switched to fullscreen ends the window events of this frame.
void TakeWindowEvents(Game& game) {
  platform::WindowEvent event;
  while (!Fullscreen() && platform::InputNextWindowEvent(event)) HandleWindowEvent(game, event);
}

void AdvanceIntro(Game& game) {
  if (game.ScreenState == Screen::Splash) {
    // Counting from 0, calls 1 to 100 keep the splash still and call 101 starts the slide, about
    // 1.7 seconds at 60 frames per second.
    if (++game.IntroFrames > kSplashStillFrames) {
      game.ScreenState = Screen::SplashSlide;
      game.IntroFrames = 0;
    }
  } else if (game.ScreenState == Screen::SplashSlide) {
    // Counting from 0, calls 1 to 24 each move the splash by SplashStep; call 25 moves nothing,
    // enters the menu and frees the splash.
    if (++game.IntroFrames < kSplashSlideFrames) {
      game.SplashOffset += game.SplashStep;
    } else {
      game.IntroFrames = 0;
      game.ScreenState = Screen::MainMenu;
      DispatchFreeSplash(game);
    }
  }
}

// Phase 3 when the screen is inactive: nothing drawn, no timer, no input.
void InactiveIteration(Game& game) {
  DispatchMusicInactive(game);
  platform::LogoKeyBlock(false);
  // The mouse is given back once on losing activity; ActiveIteration takes it again because
  // MouseTaken is then false.
  if (game.MouseTaken) {
    platform::MouseTake(false);
    game.MouseTaken = false;
  }
  // The sleep keeps an inactive game at about ten iterations per second or fewer.
  platform::SleepMilliseconds(kInactiveSleepMs);
  platform::ScreenPresent();
  platform::InputDiscard();
}

void PolledMouse(Game& game) {
  const platform::PointerPosition at = platform::Pointer();
  bool down[3];
  ReadButtonsSeenDown(down);
  DispatchPolledMouse(game, at.x, at.y, down);
}

void ActiveIteration(Game& game) {
  if (Fullscreen() && !game.MouseTaken) {
    platform::MouseTake(true);
    game.MouseTaken = true;
  }
  // FrameWasActive still describes the previous iteration, since RunOneFrame updates it after this
  // call. The music is therefore told once per return to activity, not in every frame.
  if (Fullscreen() && !game.FrameWasActive) DispatchMusicActiveAgain(game);
  // Drawing comes before the timers and the input, so what they change is seen in the next
  // iteration's picture.
  DrawFrame(game);                      // 4, 5
  AdvanceIntro(game);                   // 6
  DispatchAdvanceTimers(game);
  if (!Fullscreen()) {                  // 7
    platform::PointerPosition at = platform::Pointer();
    DispatchHover(game, at.x, at.y);
  } else {
    PolledMouse(game);                  // 8
  }
  DispatchKeyboard(game);               // 9
}

void SetFrameCapAndFiltering() {
  platform::ScreenSetFrameCap(kFramesPerSecond);
  platform::ScreenSetBilinear(true);
}

void LogTileSize(Game& game) { LogEntry(game.Log, "TileSize: ", game.Layout.TileSize); }

// Steps 12 to 17, shared by start-up and a reopen.
bool OpenScreenAndContent(Game& game) {
  if (!OpenGameScreen(game)) return false;  // 12
  // LoadImagePass sizes its sprites from this layout and writes the title bar, icon and logo
  // places back into it, so the views can only be built after both.
  ComputeScreenLayout(game);                // 13: layout, then the image assets
  if (!LoadImagePass(game)) return false;  // 13: images, icon, title-bar and logo metrics
  DiscoverPuzzleSets(game);                 // 14: the sets with their progress
  BuildAllViews(game);  // 15: the views of every menu and dialog, the main menu first
  LogTileSize(game);
  SetFrameCapAndFiltering();  // 16
  platform::ScreenPrepareScaledSprites();  // the views' art at its display size, once
  PrepareScreenshots(game);
  ShowGameWindow(game);       // 17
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
  // Stops at the first facility that fails, leaving the later ones uninitialised. Its result is
  // logged before the fatal message appears.
  for (const Facility& facility : kFacilities) {
    const bool ok = facility.init();
    LogOk(game.Log, facility.label, ok);
    if (!ok) {
      FatalFailure(game, LookUpText(game, "tErrorSUBSYSTEM") + "  : " + facility.name);
      return false;
    }
  }
  return true;
}

void ComputeScreenLayout(Game& game) {
  // The whole Layout is replaced, so the values set by LoadImagePass are lost and that pass has to
  // follow.
  game.Layout = ComputeLayout(game.ScreenWidth, game.ScreenHeight);
  LogEntry(game.Log, "AspectRatio:", game.Layout.AspectRatio);
  game.SplashStep = game.Layout.SplashStep;
  DispatchResetBrowserIcons(game);
  DispatchScatterConfetti(game);
}

bool StartUpScreenAndContent(Game& game) {
  // The language comes first because the fatal messages of the later steps look up their texts.
  StartUpEnumerateLanguages(game);  // 7
  StartUpLoadLanguage(game);        // 8
  if (!InitFacilities(game)) return false;  // 9
  DetermineScreenSize(game, true);          // 10
  // The font bytes and the sounds do not depend on the screen, so they are loaded here and not in
  // OpenScreenAndContent, which a reopen runs again.
  if (!LoadFontPass(game) || !LoadSoundPass(game)) return false;  // 11
  if (!OpenScreenAndContent(game)) return false;  // 12 to 17
  if (game.Settings.Music != 0) StartMusic(game, kMenuMusic);  // 18
  return true;
}

bool ReopenScreen(Game& game) {
  // Progress is written first, because opening the content discovers the sets again together with
  // their saved progress.
  SaveAllProgress(game);
  CloseGameScreen(game);
  DetermineScreenSize(game, false);
  if (!OpenScreenAndContent(game)) return false;
  if (Fullscreen()) platform::PointerPlace(game.ScreenWidth / 2, game.ScreenHeight / 2);
  game.IntroFrames = 0;
  // A reopen skips the still splash and starts directly with the slide.
  game.ScreenState = Screen::SplashSlide;
  return true;
}

void ReadButtonsSeenDown(bool down[3]) {
  // This order fixes the indices that callers see: 0 left, 1 middle, 2 right. A button counts when
  // either query reports it.
  const platform::MouseButton buttons[3] = {platform::MouseButton::Left,
                                            platform::MouseButton::Middle,
                                            platform::MouseButton::Right};
  for (int i = 0; i < 3; ++i)
    down[i] = platform::ButtonDown(buttons[i]) || platform::ButtonPressed(buttons[i]);
}

bool RunOneFrame(Game& game) {
  platform::InputPump();
  if (Fullscreen()) platform::InputClearWindowEvents();  // the game never sees them there
  else TakeWindowEvents(game);                            // 1
  // Shows the picture drawn by the previous iteration. Presenting leaves the back buffer
  // undefined, so an active iteration redraws the whole frame afterwards.
  platform::ScreenPresent();                              // 2
  const bool active = platform::ScreenActive();
  if (active) ActiveIteration(game);                      // 4 to 9
  else InactiveIteration(game);                           // 3
  game.FrameWasActive = active;
  AssistsFrame(game, active, platform::ClockMilliseconds());
  if (platform::TerminationRequested()) game.QuitRequested = true;
  // A quit request does not cut the frame short; the loop ends once the frame is complete.
  return !game.QuitRequested;                             // 10
}

void RunFrameLoop(Game& game) {
  while (RunOneFrame(game)) {
  }
}

void SaveAllProgress(Game& game) {
  // This loop only logs the sets whose progress file could not be read; the writing is left to
  // WriteAllProgress.
  for (const PuzzleSet& set : game.PuzzleSetList.Sets) {
    if (set.ProgressFileUnreadable)
      LogEntry(game.Log, "Saving progress (" + set.SaveName + "):", kSkippedUnreadable);
  }
  WriteAllProgress(game.PuzzleSetList, game.SaveTo);
}

void ReleaseScreenAndContent(Game& game) {
  ClearThumbnailCache(game.Views.Thumbnails);  // no decoding goes on past the libraries' end
  CloseGameScreen(game);
  // Sprites, fonts and sounds are freed while their libraries still run, so the two quit calls
  // stay last.
  ReleaseAssets(game);  // the sounds go before the mixer closes
  platform::SoundSystemQuit();
  platform::QuitScreenSystem();
}

void CloseScreenForFatal(Game& game) { CloseGameScreen(game); }
