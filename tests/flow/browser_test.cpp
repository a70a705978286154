#include "flow/browser.h"

#include <gtest/gtest.h>

#include "browser_fixture.h"
#include "flow/screen_flow.h"
#include "shell/game.h"

namespace {

using browser_test::Inside;
using browser_test::Point;

// A game showing the browser on a 1920 x 1080 screen in windowed mode, sounds on.
void Prepare(Game& game) {
  browser_test::LayOut(game);
  game.Settings.Sounds = 1;
  game.Settings.GameScreen = 1;
  game.ScreenState = Screen::PuzzleSetBrowser;
  BrowserResetIcons(game);
}

// The windowed path: the pointer rests on the entry for a frame, then the release arrives.
void ClickEntry(Game& game, int entry) {
  Point p = Inside(game, entry);
  UpdateHover(game, p.x, p.y);
  LeftClick(game, p.x, p.y);
}
void HoverEntry(Game& game, int entry) {
  Point p = Inside(game, entry);
  UpdateHover(game, p.x, p.y);
}

struct BrowserGame : ::testing::Test {
  Game game;
  void SetUp() override { Prepare(game); }
};

enum class Move { ClickPrevious, ClickNext, Wheel };

struct PagingCase {
  const char* what;
  int sets;
  int from;
  Move move;
  int wheelDelta;
  int gameScreen;
  int to;
  int sounds;
};

TEST_F(BrowserGame, PagingStopsSilentlyAtBothEnds) {
  const PagingCase cases[] = {
      {"previous on the first set", 3, 0, Move::ClickPrevious, 0, 1, 0, 0},
      {"next on the first set", 3, 0, Move::ClickNext, 0, 1, 1, 1},
      {"next on the last set", 3, 2, Move::ClickNext, 0, 1, 2, 0},
      {"previous on the last set", 3, 2, Move::ClickPrevious, 0, 1, 1, 1},
      {"wheel forward on the first set", 3, 0, Move::Wheel, 120, 1, 0, 0},
      {"wheel backward on the first set", 3, 0, Move::Wheel, -120, 2, 1, 1},
      {"wheel backward on the last set", 3, 2, Move::Wheel, -120, 1, 2, 0},
      {"wheel forward on the last set", 3, 2, Move::Wheel, 120, 2, 1, 1},
      {"a large wheel delta moves one set", 3, 0, Move::Wheel, -720, 1, 1, 1},
      {"the wheel does nothing in fullscreen", 3, 0, Move::Wheel, -120, 0, 0, 0},
      {"one set: previous", 1, 0, Move::ClickPrevious, 0, 1, 0, 0},
      {"one set: next", 1, 0, Move::ClickNext, 0, 1, 0, 0},
      {"one set: wheel forward", 1, 0, Move::Wheel, 120, 1, 0, 0},
      {"one set: wheel backward", 1, 0, Move::Wheel, -120, 1, 0, 0},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    Prepare(game);
    game.Settings.GameScreen = c.gameScreen;
    browser_test::AddBareSets(game, c.sets);
    game.PuzzleSetList.CurrentSetIndex = c.from;
    if (c.move == Move::ClickPrevious) ClickEntry(game, kBrowserLeft);
    if (c.move == Move::ClickNext) ClickEntry(game, kBrowserRight);
    if (c.move == Move::Wheel) WheelTurn(game, c.wheelDelta);
    EXPECT_EQ(game.PuzzleSetList.CurrentSetIndex, c.to);
    EXPECT_EQ(CurrentSet(game.PuzzleSetList), &game.PuzzleSetList.Sets[c.to]);
    EXPECT_EQ(game.ClickSoundsPlayed, c.sounds);
    EXPECT_EQ(game.ScreenState, Screen::PuzzleSetBrowser);
  }
}

TEST_F(BrowserGame, WheelTurnsMoveOneSetEach) {
  browser_test::AddBareSets(game, 4);
  WheelTurn(game, -1);
  WheelTurn(game, -1);
  EXPECT_EQ(game.PuzzleSetList.CurrentSetIndex, 2);
  WheelTurn(game, 1);
  EXPECT_EQ(game.PuzzleSetList.CurrentSetIndex, 1);
  EXPECT_EQ(game.ClickSoundsPlayed, 3);
}

TEST_F(BrowserGame, ArrowKeepsItsHighlightAfterReachingTheEndUntilThePointerLeaves) {
  int Views::*left = &Views::LeftIcon;
  int Views::*right = &Views::RightIcon;
  struct Case {
    const char* what;
    int entry;
    int from;
    int Views::*icon;
    int normal, active;
  };
  const Case cases[] = {
      {"previous icon reaching the first set", kBrowserLeft, 1, left, 73, 74},
      {"next icon reaching the last set", kBrowserRight, 1, right, 75, 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    Prepare(game);
    browser_test::AddBareSets(game, 3);
    game.PuzzleSetList.CurrentSetIndex = c.from;
    HoverEntry(game, c.entry);
    EXPECT_EQ(game.Views.*c.icon, c.active);
    ClickEntry(game, c.entry);
    EXPECT_NE(game.PuzzleSetList.CurrentSetIndex, c.from);
    HoverEntry(game, c.entry);
    EXPECT_EQ(game.Views.*c.icon, c.active) << "the highlight stays while the pointer stays";
    ClickEntry(game, c.entry);
    EXPECT_EQ(game.ClickSoundsPlayed, 1) << "a click at the end is silent";
    UpdateHover(game, 960, 1079);  // the title bar between the arrows
    EXPECT_EQ(game.Views.*c.icon, c.normal);
    HoverEntry(game, c.entry);
    EXPECT_EQ(game.Views.*c.icon, c.normal) << "no highlight where no move is possible";
  }
}

TEST_F(BrowserGame, HomeIconHighlightsWhileThePointerIsOnIt) {
  browser_test::AddBareSets(game, 1);
  UpdateHover(game, 1, 1);
  EXPECT_EQ(game.Views.HomeIcon, 72);
  UpdateHover(game, 0, 1);  // the entry's own border line
  EXPECT_EQ(game.Views.HomeIcon, 71);
  UpdateHover(game, -1, -1);  // pointer outside the window
  EXPECT_EQ(game.Views.HomeIcon, 71);
  EXPECT_EQ(game.Views.LeftIcon, 73);
  EXPECT_EQ(game.Views.RightIcon, 75);
}

TEST_F(BrowserGame, ClicksHitTheCellsByTheStrictRuleInIndexOrder) {
  browser_test::AddBareSets(game, 2);
  // Every picture has a saved game, so a hit opens the start dialog without reading a file.
  game.PuzzleSetList.Sets[0].InProgress.fill(1);
  const BrowserHitEntry& first = game.Layout.BrowserHitTable[0];
  const BrowserHitEntry& second = game.Layout.BrowserHitTable[1];
  const BrowserHitEntry& below = game.Layout.BrowserHitTable[4];
  ASSERT_EQ(first.Left, 114);
  ASSERT_EQ(first.Top, 59);
  struct Case {
    const char* what;
    int x, y;
    int slot;
  };
  const Case cases[] = {
      {"the white frame's first pixel in", first.Left + 1, first.Top + 1, 0},
      {"the frame at the bottom right", first.Right - 1, first.Bottom - 1, 0},
      {"the middle of picture 6", Inside(game, 6).x, Inside(game, 6).y, 6},
      {"the last picture", Inside(game, 15).x, Inside(game, 15).y, 15},
      {"the left border line", first.Left, first.Top + 50, -1},
      {"the top border line", first.Left + 50, first.Top, -1},
      {"the right border line", first.Right, first.Top + 50, -1},
      {"the bottom border line", first.Left + 50, first.Bottom, -1},
      {"the gap between two columns", (first.Right + second.Left) / 2, first.Top + 50, -1},
      {"the gap between two rows", first.Left + 50, (first.Bottom + below.Top) / 2, -1},
      {"the title bar", 960, 1079, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.ScreenState = Screen::PuzzleSetBrowser;
    game.ClickedSlot = 7;
    LeftClick(game, c.x, c.y);
    EXPECT_EQ(game.ClickedSlot, c.slot);
    EXPECT_EQ(game.ScreenState,
              c.slot == -1 ? Screen::PuzzleSetBrowser : Screen::StartDialog);
    EXPECT_EQ(game.ClickSoundsPlayed, 0) << "opening the start dialog is silent";
  }
}

TEST_F(BrowserGame, AnUnsolvedOrSolvedPictureStartsAtOnceWithTheClickSound) {
  browser_test::SetOnDisk set;
  set.Install(game);
  PuzzleSet& shown = game.PuzzleSetList.Sets[0];
  shown.Solved[5] = 1;
  for (int picture : {2, 5}) {
    SCOPED_TRACE(picture);
    game.ScreenState = Screen::PuzzleSetBrowser;
    game.ClickSoundsPlayed = 0;
    ClickEntry(game, picture);
    EXPECT_EQ(game.ScreenState, Screen::BoardBuildIn);
    EXPECT_EQ(game.CurrentPicture, picture);
    EXPECT_EQ(game.ClickSoundsPlayed, 1);
    EXPECT_EQ(game.PictureImage.width, 16 * game.Layout.TileSize);
  }
  EXPECT_EQ(shown.Solved[5], 1) << "the trophy stays";
}

TEST_F(BrowserGame, APictureThatCannotBeReadLeavesEverythingAsItWas) {
  struct Case {
    const char* what;
    bool removed;
    int picture;
  };
  const Case cases[] = {
      {"set file removed", true, 4},
      {"set file truncated", false, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    Prepare(game);
    browser_test::SetOnDisk set;
    set.Install(game);
    game.CurrentPicture = 9;
    game.Settings.Music = 1;
    if (c.removed)
      set.Remove();
    else
      set.Truncate();
    ClickEntry(game, c.picture);
    EXPECT_EQ(game.ClickedSlot, c.picture);
    EXPECT_EQ(game.ScreenState, Screen::PuzzleSetBrowser);
    EXPECT_EQ(game.ClickSoundsPlayed, 0);
    EXPECT_EQ(game.CurrentPicture, 9);
    EXPECT_EQ(game.MusicChannel, 0u) << "no music was started";
    EXPECT_EQ(game.Board.TileSprites.size(), 0u);
  }
}

TEST_F(BrowserGame, HomeAndEscapeReturnToTheMainMenuKeepingTheShownSet) {
  browser_test::AddBareSets(game, 3);
  game.PuzzleSetList.CurrentSetIndex = 2;
  game.MenuHover = 4;
  ClickEntry(game, kBrowserHome);
  EXPECT_EQ(game.ScreenState, Screen::MainMenu);
  EXPECT_EQ(game.MenuHover, 0);
  EXPECT_EQ(game.ClickSoundsPlayed, 1);

  game.ScreenState = Screen::PuzzleSetBrowser;
  game.MenuHover = 4;
  EscapeReleased(game);
  EXPECT_EQ(game.ScreenState, Screen::MainMenu);
  EXPECT_EQ(game.MenuHover, 0);
  EXPECT_EQ(game.ClickSoundsPlayed, 1) << "Escape is silent";
  EXPECT_EQ(game.PuzzleSetList.CurrentSetIndex, 2);
}

TEST_F(BrowserGame, WithoutAnySetOnlyTheHomeIconWorks) {
  game.PuzzleSetList.CurrentSetIndex = 2;  // left from an earlier scan that found sets
  game.PuzzleSetList.LastSetIndex = 3;
  for (int entry : {0, 9, 15, int(kBrowserLeft), int(kBrowserRight)}) {
    SCOPED_TRACE(entry);
    HoverEntry(game, entry);
    ClickEntry(game, entry);
    EXPECT_EQ(game.ClickedSlot, -1);
    EXPECT_EQ(game.ScreenState, Screen::PuzzleSetBrowser);
  }
  WheelTurn(game, 120);
  WheelTurn(game, -120);
  EXPECT_EQ(game.Views.LeftIcon, 73);
  EXPECT_EQ(game.Views.RightIcon, 75);
  EXPECT_EQ(game.PuzzleSetList.CurrentSetIndex, 2);
  EXPECT_EQ(game.ClickSoundsPlayed, 0);
  EXPECT_FALSE(StartShownPicture(game, 0, false));

  HoverEntry(game, kBrowserHome);
  EXPECT_EQ(game.Views.HomeIcon, 72);
  ClickEntry(game, kBrowserHome);
  EXPECT_EQ(game.ScreenState, Screen::MainMenu);
  EXPECT_EQ(game.ClickSoundsPlayed, 1);
}

}  // namespace
