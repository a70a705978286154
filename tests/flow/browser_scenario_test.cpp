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
#include "shell/shipped_game.h"

namespace {

using browser_test::Point;
using platform::MouseButton;

class BrowserScenario : public sound_test::ShippedGame {
 protected:
  // The first sample set has a saved game of picture 0 (cells 1 and 9 exchanged) in this
  // test's own progress folder.
  void Start(int mode) {
    ShippedGame::Start(mode, /*music=*/0);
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
