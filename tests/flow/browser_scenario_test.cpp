// The browser and the start dialog driven through real input events pushed into the system
// queue, on the offscreen screen, with the shipped archives and sample sets, one frame at a time.
#include <gtest/gtest.h>

#include <memory>

#include "assets/assets.h"
#include "browser_fixture.h"
#include "display/screen_opening.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "puzzle/progress_file.h"
#include "screens/browser.h"
#include "screens/browser_view.h"
#include "screens/thumbnail_cache.h"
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
  ClickAt(Centre(ButtonsOf(game->Views, Screen::MainMenu), 1));
  ASSERT_EQ(game->ScreenState, Screen::PuzzleSetBrowser);
  EXPECT_EQ(clickSounds(), 1);

  platform::PushWheel(-1);
  ASSERT_TRUE(RunOneFrame(*game));
  EXPECT_EQ(game->PuzzleSetList.CurrentSetIndex, 1);
  // Two forward turns in one frame: the second finds the first set and does nothing.
  platform::PushWheel(1);
  platform::PushWheel(1);
  ASSERT_TRUE(RunOneFrame(*game));
  EXPECT_EQ(game->PuzzleSetList.CurrentSetIndex, 0);
  EXPECT_EQ(clickSounds(), 3);

  platform::PushMotion(browser_test::Inside(*game, kBrowserLeft).x,
                       browser_test::Inside(*game, kBrowserLeft).y, 0, 0);
  ASSERT_TRUE(RunOneFrame(*game));
  EXPECT_EQ(game->Views.LeftIcon, 73) << "no highlight on the first set";

  ClickAt(browser_test::Inside(*game, 0));
  ASSERT_EQ(game->ScreenState, Screen::StartDialog);
  EXPECT_EQ(clickSounds(), 3);
  ClickAt(Centre(ButtonsOf(game->Views, Screen::StartDialog), 1));
  EXPECT_EQ(game->ScreenState, Screen::BoardBuildIn);
  EXPECT_EQ(clickSounds(), 4);
  EXPECT_EQ(game->Puzzle.CurrentPicture, 0);
  EXPECT_EQ(BoardArrangement(game->Puzzle.Board), browser_test::OneAndNineExchanged());
}

// In per-user use a set the player put in the per-user folder comes after the shipped sets and
// plays like them; one named like a shipped set is hidden by it.
TEST_F(BrowserScenario, PlaysASetFromThePerUserFolderAfterTheShippedOnes) {
  ShippedGame::Start(1, /*music=*/0);
  SetFileContents mine;
  mine.Title = "Mine";
  for (int i = 0; i < kSetPictureCount; ++i) {
    mine.Thumbnail[i] = platform::EncodeBmp32(browser_test::Solid(16, 9, std::uint8_t(i)));
    mine.Picture[i] = platform::EncodeBmp32(browser_test::Solid(32, 18, std::uint8_t(10 * i)));
  }
  EncodedSetFile file = EncodeSetFile(mine);
  ASSERT_TRUE(file.ok);
  test::WriteBytes(saves.path + "Mine.ptro", file.bytes);
  mine.Title = "Not the sample";
  file = EncodeSetFile(mine);
  test::WriteBytes(saves.path + "1-Nature.ptro", file.bytes);
  game->UserDir = saves.path;  // SaveTo is the per-user folder: per-user use
  DiscoverPuzzleSets(*game);

  const PuzzleSetList& list = game->PuzzleSetList;
  ASSERT_GE(list.Sets.size(), 2u);
  EXPECT_EQ(list.Sets[0].FileName, "1-Nature.ptro");
  EXPECT_EQ(list.Sets[0].Folder, game->GameDir);
  EXPECT_NE(list.Sets[0].Title, "Not the sample");
  for (int n = 1; n < list.LastSetIndex; ++n) EXPECT_EQ(list.Sets[n].Folder, game->GameDir) << n;
  const PuzzleSet& last = list.Sets[list.LastSetIndex];
  EXPECT_EQ(last.FileName, "Mine.ptro");
  EXPECT_EQ(last.Folder, saves.path);

  ClickAt(Centre(ButtonsOf(game->Views, Screen::MainMenu), 1));
  ASSERT_EQ(game->ScreenState, Screen::PuzzleSetBrowser);
  for (int n = 0; n < 20 && list.CurrentSetIndex < list.LastSetIndex; ++n) {
    platform::PushWheel(-1);
    ASSERT_TRUE(RunOneFrame(*game));
  }
  ASSERT_EQ(list.CurrentSetIndex, list.LastSetIndex);
  const SetPictures* shown = ShownSetPictures(*game, game->DrawState.Thumbnails);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->Thumbnail[3]) << "the user's set shows its thumbnails";
  ClickAt(browser_test::Inside(*game, 3));
  ASSERT_EQ(game->ScreenState, Screen::BoardBuildIn);
  ASSERT_GT(game->Puzzle.PictureImage.width, 0);
  const std::uint8_t* middle = &game->Puzzle.PictureImage.rgba[(std::size_t(game->Puzzle.PictureImage.height / 2) *
                                                          game->Puzzle.PictureImage.width +
                                                      game->Puzzle.PictureImage.width / 2) * 4];
  EXPECT_EQ((std::array<int, 3>{middle[0], middle[1], middle[2]}), (std::array<int, 3>{40, 30, 200}))
      << "picture 3 of the user's set";
  for (int i = 0; i < 300 && game->ScreenState == Screen::BoardBuildIn; ++i) Frame();
  ASSERT_EQ(game->ScreenState, Screen::PicturePreview);
  ClickAt({game->ScreenWidth / 2, game->ScreenHeight / 2});
  ASSERT_EQ(game->ScreenState, Screen::Playing);
  SolveByTwoClicks();
  SaveAllProgress(*game);
  std::vector<std::uint8_t> progress = test::ReadBytes(saves.path + "Mine.save");
  ASSERT_EQ(progress.size(), std::size_t(kProgressFileSize));
  EXPECT_EQ(progress[146 * 3 + 1], 1) << "picture 3 solved";
}

TEST_F(BrowserScenario, FullscreenIgnoresTheWheel) {
  Start(0);
  BrowserResetIcons(*game);
  game->ScreenState = Screen::PuzzleSetBrowser;
  platform::PushWheel(-1);
  ASSERT_TRUE(RunOneFrame(*game));
  ASSERT_TRUE(RunOneFrame(*game));
  EXPECT_EQ(game->PuzzleSetList.CurrentSetIndex, 0);
  EXPECT_EQ(clickSounds(), 0);
}

}  // namespace
