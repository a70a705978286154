// The browser and the start dialog driven through real input events pushed into the system
// queue, on the offscreen screen, with the shipped archives and sample sets, one frame at a time.
#include <gtest/gtest.h>

#include <memory>

#include "assets/assets.h"
#include "browser_fixture.h"
#include "display/screen_opening.h"
#include "flow/browser.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "puzzle/progress_file.h"
#include "shell/frame_loop.h"
#include "shell/game.h"

namespace {

using browser_test::Point;
using platform::MouseButton;

class BrowserScenario : public ::testing::Test {
 protected:
  // The first sample set has a saved game of picture 0 (cells 1 and 9 exchanged) in this
  // test's own progress folder.
  void Start(int mode) {
    platform::PlatformOptions options;
    options.frameCapOff = true;
    options.recordMessageBoxes = true;
    platform::SetPlatformOptions(options);
    game = std::make_unique<Game>();
    game->GameDir = std::string(PICTARO_DIST_DIR) + "/";
    game->SaveTo = saves.path;
    game->Settings.Language = "en_GB";
    game->Settings.GameScreen = mode;
    game->Settings.Resolution = 1;
    game->Settings.Music = 0;
    ASSERT_TRUE(StartUpScreenAndContent(*game));
    PuzzleSet saved;
    saved.SaveName = "1-Nature.save";
    saved.InProgress[0] = 1;
    saved.Arrangement[0] = browser_test::OneAndNineExchanged();
    ASSERT_TRUE(WriteProgress(saved, saves.path));
    DiscoverPuzzleSets(*game);  // again, with the progress written above
    ASSERT_GE(game->PuzzleSetList.Sets.size(), 2u);
    ASSERT_EQ(game->PuzzleSetList.Sets[0].FileName, "1-Nature.ptro");
    game->ScreenState = Screen::MainMenu;  // the intro has its own tests
    platform::InputPump();
    platform::InputClearWindowEvents();
  }
  void TearDown() override {
    if (game) {
      ReleaseAssets(*game);
      CloseGameScreen(*game);
    }
    platform::InputPump();
    platform::InputDiscard();
    platform::SetPlatformOptions(platform::PlatformOptions{});
  }
  Point Centre(const ButtonTable& table, int n) {
    const ButtonEntry& e = table.Entries[n];
    return {(e.Left + e.Right) / 2, (e.Top + e.Bottom) / 2};
  }
  // The pointer rests for a frame (hover), then the button is pressed and released.
  void ClickAt(Point p) {
    platform::PushMotion(p.x, p.y, 0, 0);
    ASSERT_TRUE(RunOneFrame(*game));
    platform::PushButton(MouseButton::Left, true, p.x, p.y);
    platform::PushButton(MouseButton::Left, false, p.x, p.y);
    ASSERT_TRUE(RunOneFrame(*game));
  }

  test::TempFolder saves;
  std::unique_ptr<Game> game;
};

TEST_F(BrowserScenario, PagesWithTheWheelAndContinuesASavedPicture) {
  Start(1);
  ClickAt(Centre(game->Views.MainMenu, 1));
  ASSERT_EQ(game->ScreenState, Screen::PuzzleSetBrowser);
  EXPECT_EQ(game->ClickSoundsPlayed, 1);

  platform::PushWheel(-1);
  ASSERT_TRUE(RunOneFrame(*game));
  EXPECT_EQ(game->PuzzleSetList.CurrentSetIndex, 1);
  // Two forward turns in one frame: the second finds the first set and does nothing.
  platform::PushWheel(1);
  platform::PushWheel(1);
  ASSERT_TRUE(RunOneFrame(*game));
  EXPECT_EQ(game->PuzzleSetList.CurrentSetIndex, 0);
  EXPECT_EQ(game->ClickSoundsPlayed, 3);

  platform::PushMotion(browser_test::Inside(*game, kBrowserLeft).x,
                       browser_test::Inside(*game, kBrowserLeft).y, 0, 0);
  ASSERT_TRUE(RunOneFrame(*game));
  EXPECT_EQ(game->Views.LeftIcon, 73) << "no highlight on the first set";

  ClickAt(browser_test::Inside(*game, 0));
  ASSERT_EQ(game->ScreenState, Screen::StartDialog);
  EXPECT_EQ(game->ClickSoundsPlayed, 3);
  ClickAt(Centre(game->Views.Start, 1));
  EXPECT_EQ(game->ScreenState, Screen::BoardBuildIn);
  EXPECT_EQ(game->ClickSoundsPlayed, 4);
  EXPECT_EQ(game->CurrentPicture, 0);
  EXPECT_EQ(BoardArrangement(game->Board), browser_test::OneAndNineExchanged());
}

TEST_F(BrowserScenario, FullscreenIgnoresTheWheel) {
  Start(0);
  BrowserResetIcons(*game);
  game->ScreenState = Screen::PuzzleSetBrowser;
  platform::PushWheel(-1);
  ASSERT_TRUE(RunOneFrame(*game));
  ASSERT_TRUE(RunOneFrame(*game));
  EXPECT_EQ(game->PuzzleSetList.CurrentSetIndex, 0);
  EXPECT_EQ(game->ClickSoundsPlayed, 0);
}

}  // namespace
