// The frame loop stepped one frame at a time on a real (offscreen) screen, with events pushed
// into the system queue.
#include "shell/frame_loop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/screen_opening.h"
#include "flow/screen_flow.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "platform/termination.h"
#include "shell/game.h"
#include "test_support.h"

namespace {

using platform::MouseButton;
using platform::WindowEventKind;

// Drives the frame loop one RunOneFrame call at a time against a real offscreen window. Each test
// opens a screen through Open, pushes events into the platform queue and then reads the Game's
// state, since the next frame is what takes those events in. Input, options and message boxes
// belong to the process rather than to the Game, so SetUp and TearDown set and clear them around
// each test. Display mode 0 is fullscreen, 1 windowed and 2 borderless.
class FrameLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::PlatformOptions options;
    options.frameCapOff = true;
    options.recordMessageBoxes = true;
    // Windows of every size open on the offscreen display.
    options.desktopUsableWidth = 3840;
    options.desktopUsableHeight = 2160;
    platform::SetPlatformOptions(options);
    platform::ClearRecordedMessageBoxes();
    game = std::make_unique<Game>();
    game->GameDir = folder.path;
    ASSERT_TRUE(platform::InitSprite());
  }
  void TearDown() override {
    CloseGameScreen(*game);
    LogClose(game->Log);
    // Pumping first takes in events still waiting in the system queue, so that the discard covers
    // them and the next test starts without leftovers.
    platform::InputPump();
    platform::InputDiscard();
    platform::SetPlatformOptions(platform::PlatformOptions{});
  }
  // Start-up steps 10, 12, 13 (layout) and 17 for the display mode.
  bool Open(int mode, int resolution = 1) {
    game->Settings.GameScreen = mode;
    game->Settings.Resolution = resolution;
    // The size has to be settled before the window opens, and the layout is computed from the
    // result. The true asks for the desktop size lines in the log; the tests passing false expect
    // a log without them.
    DetermineScreenSize(*game, true);
    if (!OpenGameScreen(*game)) return false;
    ComputeScreenLayout(*game);
    ShowGameWindow(*game);
    platform::InputPump();  // what opening the window queued
    platform::InputClearWindowEvents();
    return true;
  }
  // Closes the log before reading it, so a test that wants to log more afterwards must call
  // OpenLog again.
  std::string LogText() {
    LogClose(game->Log);
    return test::ReadText(logPath);
  }
  // ASSERT_TRUE leaves only this helper when it fails; the calling test carries on.
  void OpenLog() { ASSERT_TRUE(LogOpen(game->Log, logPath)); }

  test::TempFolder folder;
  // Built from folder, so it must stay declared after it: members are initialised in declaration
  // order.
  std::string logPath = folder.path + "test.log";
  std::unique_ptr<Game> game;
};

TEST_F(FrameLoop, IntroShowsTheSplashStillThenSlidesItInTwentyFiveFrames) {
  ASSERT_TRUE(Open(2));
  const int step = game->Ui.SplashStep;
  // Integer division, so 25 steps may fall short of the full height: a height of 768 gives a step
  // of 30, and 25 steps cover 750.
  ASSERT_EQ(step, game->ScreenHeight / 25);
  ASSERT_GT(step, 0);
  // The state and offset each frame is drawn with: those before the frame runs.
  std::vector<std::pair<Screen, int>> drawn;
  for (int frame = 0; frame < 130; ++frame) {
    drawn.emplace_back(game->ScreenState, game->Ui.SplashOffset);
    ASSERT_TRUE(RunOneFrame(*game));
  }
  // Frames 0 to 100 show the still splash, 101 to 125 slide it with offsets 0 to 24 steps, and
  // from 126 the menu is up with the offset left at its last value.
  for (int i = 0; i < 101; ++i) EXPECT_EQ(drawn[i].first, Screen::Splash) << i;
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(drawn[101 + i].first, Screen::SplashSlide) << i;
    EXPECT_EQ(drawn[101 + i].second, i * step) << i;
  }
  for (int i = 126; i < 130; ++i) {
    EXPECT_EQ(drawn[i].first, Screen::MainMenu) << i;
    EXPECT_EQ(drawn[i].second, 24 * step) << i;
  }
  EXPECT_EQ(game->Ui.IntroFrames, 0);
}

TEST_F(FrameLoop, AnInactiveScreenFreezesTheGameAndDropsItsInputUntilActivated) {
  ASSERT_TRUE(Open(2));
  for (int i = 0; i < 5; ++i) RunOneFrame(*game);
  ASSERT_EQ(game->Ui.IntroFrames, 5);

  platform::PushWindowEvent(WindowEventKind::Deactivated);
  platform::PushKey(platform::Key::M, true);
  platform::PushKey(platform::Key::M, false);
  const std::uint64_t start = platform::ClockMilliseconds();
  EXPECT_TRUE(RunOneFrame(*game));
  EXPECT_TRUE(RunOneFrame(*game));
  EXPECT_GE(platform::ClockMilliseconds() - start, 200u);  // 100 ms asleep per frame
  EXPECT_EQ(game->Ui.IntroFrames, 5);
  EXPECT_FALSE(game->Input.FrameWasActive);
  // The press and release arrived while the screen was inactive, so they must not surface as a key
  // release later.
  EXPECT_FALSE(platform::KeyReleased(platform::Key::M));

  platform::PushWindowEvent(WindowEventKind::Restored);
  platform::PushWindowEvent(WindowEventKind::Activated);
  EXPECT_TRUE(RunOneFrame(*game));
  EXPECT_EQ(game->Ui.IntroFrames, 6);
  EXPECT_TRUE(game->Input.FrameWasActive);
}

TEST_F(FrameLoop, TheFirstDeactivationAfterAReopenOnlyClearsTheFlag) {
  ASSERT_TRUE(Open(2));
  // Set by hand in place of a real reopen, which makes the event pushed next the first
  // deactivation after it.
  game->ScreenReopened = true;
  platform::PushWindowEvent(WindowEventKind::Deactivated);
  RunOneFrame(*game);
  EXPECT_FALSE(game->ScreenReopened);
}

TEST_F(FrameLoop, MinimiseAndRestoreSwitchTheWindowedLoop) {
  ASSERT_TRUE(Open(1));
  RunOneFrame(*game);
  platform::PushWindowEvent(WindowEventKind::Minimised);
  RunOneFrame(*game);
  RunOneFrame(*game);
  // Three frames have run but only the first counted; the two while minimised left the intro where
  // it was.
  EXPECT_EQ(game->Ui.IntroFrames, 1);
  platform::PushWindowEvent(WindowEventKind::Restored);
  RunOneFrame(*game);
  EXPECT_EQ(game->Ui.IntroFrames, 2);
}

TEST_F(FrameLoop, TheCloseRequestEndsTheLoopInTheWindowedModesOnly) {
  struct Case {
    int mode;
    bool ends;
  };
  for (const Case c : {Case{1, true}, Case{2, true}, Case{0, false}}) {
    // Each case needs a fresh Game: a QuitRequested or IntroFrames carried over from the case
    // before would spoil the checks below.
    game = std::make_unique<Game>();
    ASSERT_TRUE(Open(c.mode)) << c.mode;
    RunOneFrame(*game);
    platform::PushWindowEvent(WindowEventKind::CloseRequest);
    EXPECT_EQ(RunOneFrame(*game), !c.ends) << c.mode;
    EXPECT_EQ(game->QuitRequested, c.ends) << c.mode;
    // The frame in which the request came still ran to its end.
    EXPECT_EQ(game->Ui.IntroFrames, 2) << c.mode;
    // TearDown closes only the last Game, so each case closes its own. The last one is therefore
    // closed twice.
    CloseGameScreen(*game);
  }
}

TEST_F(FrameLoop, ATerminationRequestEndsTheLoopInFullscreenToo) {
  ASSERT_TRUE(Open(0));
  // Must come before the raise, as the default action of SIGTERM would end the test process.
  platform::InstallTerminationHandler();
  std::raise(SIGTERM);
  EXPECT_FALSE(RunOneFrame(*game));
  EXPECT_TRUE(game->QuitRequested);
  // The request outlives this Game, and left standing it would end the loop in later tests. The
  // checks above are EXPECTs, so this line is reached even when they fail.
  platform::ResetTerminationRequest();
}

TEST_F(FrameLoop, FullscreenButtonsClickOncePerPressEachWithItsOwnLatch) {
  ASSERT_TRUE(Open(0));
  // One polling step without the rest of the frame: pump, read the buttons, latch. The result
  // names the clicked buttons in the order L, M, R, and is empty for no click.
  auto frame = [&] {
    platform::InputPump();
    bool down[3];
    ReadButtonsSeenDown(down);
    const PolledClicks c = LatchPresses(game->Input, down);
    return std::string(c.left ? "L" : "") + (c.middle ? "M" : "") + (c.right ? "R" : "");
  };
  EXPECT_EQ(frame(), "");
  platform::PushButton(MouseButton::Left, true, 0, 0);
  EXPECT_EQ(frame(), "L");
  EXPECT_EQ(frame(), "");  // held: no repeat
  platform::PushButton(MouseButton::Right, true, 0, 0);
  EXPECT_EQ(frame(), "R");  // the left button's latch does not hold the right one
  platform::PushButton(MouseButton::Left, false, 0, 0);
  EXPECT_EQ(frame(), "");
  // True means ready for the next press. The frame that saw the left button up armed its latch
  // again, while the right button is still held and its latch stays false.
  EXPECT_TRUE(game->Input.PressLatch[0]);
  EXPECT_FALSE(game->Input.PressLatch[2]);
  // Pressed and released between two frames: one click, and none the frame after.
  platform::PushButton(MouseButton::Left, true, 0, 0);
  platform::PushButton(MouseButton::Left, false, 0, 0);
  platform::PushButton(MouseButton::Middle, true, 0, 0);
  platform::PushButton(MouseButton::Middle, false, 0, 0);
  EXPECT_EQ(frame(), "LM");
  EXPECT_EQ(frame(), "");
  // The right button has been down since its first click. Only a frame that sees it up lets the
  // next press count.
  platform::PushButton(MouseButton::Right, false, 0, 0);
  EXPECT_EQ(frame(), "");
  platform::PushButton(MouseButton::Right, true, 0, 0);
  EXPECT_EQ(frame(), "R");
}

TEST_F(FrameLoop, FullscreenPointerStartsAtTheCentreAndIsReleasedWhileInactive) {
  ASSERT_TRUE(Open(0));
  EXPECT_EQ(platform::Pointer().x, game->ScreenWidth / 2);
  EXPECT_EQ(platform::Pointer().y, game->ScreenHeight / 2);
  RunOneFrame(*game);
  EXPECT_TRUE(game->Input.MouseTaken);
  platform::PushWindowEvent(WindowEventKind::Deactivated);
  RunOneFrame(*game);
  EXPECT_FALSE(game->Input.MouseTaken);
  platform::PushWindowEvent(WindowEventKind::Activated);
  RunOneFrame(*game);
  EXPECT_TRUE(game->Input.MouseTaken);
}

TEST_F(FrameLoop, WindowedOpeningLogsItsLinesAndMendsAResolutionOutsideTheTable) {
  OpenLog();
  // Resolution 12 is outside the table and falls back to entry 1, 1280 x 720, in both the active
  // and the edited settings.
  ASSERT_TRUE(Open(1, 12));
  EXPECT_EQ(game->Settings.Resolution, 1);
  EXPECT_EQ(game->EditedSettings.Resolution, 1);
  EXPECT_EQ(game->ScreenWidth, 1280);
  EXPECT_EQ(game->ScreenHeight, 720);
  EXPECT_EQ(platform::ScreenWidth(), 1280);
  const std::string desktop = "ScreenWidth:\t\t" + std::to_string(game->Desktop.width) +
                              "\r\nScreenHeight:\t\t" + std::to_string(game->Desktop.height) +
                              "\r\n";
  EXPECT_EQ(LogText(), desktop +
                           "Opening screen (Windowed):\t\tOK\r\n"
                           "Screenwidth:\t\t1280\r\nScreenheight:\t\t720\r\n"
                           "AspectRatio:\t\t3\r\n");
}

// A hand-edited GameScreen no screen opens in would end every start with the screen error:
// it opens as the default, borderless, which the settings file then keeps.
TEST_F(FrameLoop, AnUnknownDisplayModeOpensAsTheDefaultModeLogged) {
  // The first value above the valid range 0 to 2, one further up, one below it, and the largest
  // int.
  for (int mode : {3, 7, -1, 2147483647}) {
    SCOPED_TRACE(mode);
    OpenLog();
    game->Settings.GameScreen = mode;
    game->EditedSettings.GameScreen = mode;
    DetermineScreenSize(*game, false);
    EXPECT_EQ(game->Settings.GameScreen, 2);
    EXPECT_EQ(game->EditedSettings.GameScreen, 2);
    ASSERT_TRUE(OpenGameScreen(*game));
    EXPECT_EQ(platform::ScreenKind(), platform::WindowKind::Borderless);
    EXPECT_EQ(platform::ScreenWidth(), game->Desktop.width);
    EXPECT_FALSE(game->Fatal);
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
    // rfind with position 0 can match only at the very start, so a result of 0 means the log
    // begins with this text. Lines after it are not checked, and text left from the previous mode
    // would fail it.
    EXPECT_EQ(LogText().rfind("Unknown screen mode (" + std::to_string(mode) +
                                  "):\t\tBorderless\r\nOpening screen (Borderless):\t\tOK\r\n",
                              0),
              0u);
    CloseGameScreen(*game);
  }
}

TEST_F(FrameLoop, AReopenOpensTheNewScreenDropsTheOldWindowsEventsAndLogsNoDesktop) {
  ASSERT_TRUE(Open(2));
  RunOneFrame(*game);
  // Opened only after the first screen, so the log holds nothing but what the reopen writes.
  OpenLog();
  platform::PushWindowEvent(WindowEventKind::CloseRequest);
  platform::InputPump();  // taken but not yet handled when the reopen closes the window
  game->Settings.GameScreen = 1;
  game->Settings.Resolution = 0;
  // Without an asset archive the images of the new screen cannot load: fatal after opening.
  EXPECT_FALSE(ReopenScreen(*game));
  EXPECT_TRUE(game->Fatal);
  EXPECT_EQ(game->ScreenWidth, 1024);
  // The layout was computed anew for the 1024 x 576 screen, giving tiles of 64, although the
  // reopen returned false.
  EXPECT_EQ(game->Layout.TileSize, 576 / 9);
  platform::WindowEvent event;
  // The close request was meant for the old window; still queued, it would end the loop on the new
  // one.
  EXPECT_FALSE(platform::InputNextWindowEvent(event));
  EXPECT_EQ(LogText().rfind("Opening screen (Windowed):\t\tOK\r\nScreenwidth:\t\t1024\r\n"
                            "Screenheight:\t\t576\r\nAspectRatio:\t\t3\r\n",
                            0),
            0u);
}

}  // namespace
