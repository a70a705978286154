/*
 * Tests the dialog that opens when the player clicks a picture with a saved game: continue, start
 * anew, or go back. Open() builds a browser over one set on disk, plants a saved game on picture 3
 * and clicks that picture, so each test begins with the dialog showing. The tests then click by
 * coordinates or send Escape, and compare the screen reached, the click sounds and the set's
 * saved-game entries. Open() has to run before Shown() or ClickAt() is used.
 */
#include "screens/start_dialog.h"

#include <gtest/gtest.h>

#include "browser_fixture.h"
#include "click_sounds.h"
#include "flow/screen_flow.h"
#include "screens/browser.h"
#include "shell/game.h"

namespace {

using browser_test::Inside;
using browser_test::Point;

constexpr int kSavedPicture = 3;

// Buttons 1..3 (continue, start a new, back) 100 x 40 at x = 900, every 60 pixels from y = 500.
Point ButtonCentre(int n) { return {950, 500 + 60 * (n - 1) + 20}; }
// Left of the buttons, which begin at x = 900, and above the first one at y = 500, so a click here
// hits none of them.
constexpr Point kOnTheDimmedBrowser{200, 200};

// The browser of one set on disk whose picture 3 has a saved game with cells 1 and 9
// exchanged, and the start dialog opened by a click on that picture.
struct DialogGame {
  Game game;
  test::ClickSounds clickSounds;
  browser_test::SetOnDisk set;

  PuzzleSet& Shown() { return game.PuzzleSetList.Sets[0]; }

  void Open() {
    browser_test::LayOut(game);
    // With sounds on, a count of zero in a test means that the action itself is silent.
    game.Settings.Sounds = 1;
    game.Settings.GameScreen = 1;
    // Lays the buttons out where ButtonCentre expects them: n = 2 gives top 620 and height 40, and
    // ButtonCentre(3) is y = 640.
    for (int n = 0; n < 3; ++n)
      AddButton(ButtonsOf(game.Views, Screen::StartDialog), 38 + 2 * n, 39 + 2 * n, 900,
                500 + 60 * n, 100, 40);
    set.Install(game);
    Shown().InProgress[kSavedPicture] = 1;
    Shown().Arrangement[kSavedPicture] = browser_test::OneAndNineExchanged();
    // Marked solved as well, so that a test can tell giving up the saved game from wiping the
    // picture's whole record.
    Shown().Solved[kSavedPicture] = 1;
    game.ScreenState = Screen::PuzzleSetBrowser;
    BrowserResetIcons(game);
    Point p = Inside(game, kSavedPicture);
    // The click acts on what the last hover update found, so the hover has to come first.
    UpdateHover(game, p.x, p.y);
    LeftClick(game, p.x, p.y);
  }
  // The windowed path: a frame's hover update, then the release.
  void ClickAt(Point p) {
    UpdateHover(game, p.x, p.y);
    LeftClick(game, p.x, p.y);
  }
};

TEST(StartDialog, OpensSilentlyOnAPictureWithASavedGame) {
  DialogGame d;
  d.Open();
  EXPECT_EQ(d.game.ScreenState, Screen::StartDialog);
  EXPECT_EQ(d.game.Ui.ClickedSlot, kSavedPicture);
  EXPECT_EQ(d.clickSounds(), 0);
}

TEST(StartDialog, ContinueRebuildsTheSavedBoard) {
  DialogGame d;
  d.Open();
  d.ClickAt(ButtonCentre(1));
  EXPECT_EQ(d.game.ScreenState, Screen::BoardBuildIn);
  EXPECT_EQ(d.game.Puzzle.CurrentPicture, kSavedPicture);
  EXPECT_EQ(d.clickSounds(), 1);
  EXPECT_EQ(d.Shown().InProgress[kSavedPicture], 1);
  EXPECT_EQ(BoardArrangement(d.game.Puzzle.Board), browser_test::OneAndNineExchanged());
  EXPECT_EQ(HoverOf(d.game.Ui, Screen::StartDialog), 1)
      << "kept until the dialog's next hover update";
}

TEST(StartDialog, StartANewGivesTheSavedGameUpAtOnceAndShuffles) {
  DialogGame d;
  d.Open();
  d.ClickAt(ButtonCentre(2));
  EXPECT_EQ(d.game.ScreenState, Screen::BoardBuildIn);
  EXPECT_EQ(d.game.Puzzle.CurrentPicture, kSavedPicture);
  EXPECT_EQ(d.clickSounds(), 1);
  EXPECT_EQ(d.Shown().InProgress[kSavedPicture], 0);
  EXPECT_EQ(d.Shown().Solved[kSavedPicture], 1);
  EXPECT_NE(BoardArrangement(d.game.Puzzle.Board), browser_test::OneAndNineExchanged());
}

TEST(StartDialog, BackEscapeAndMissesLeaveTheSavedGameAlone) {
  struct Case {
    const char* what;
    bool escape;
    Point at;
    Screen to;
    int sounds;
  };
  // The last two points sit on edges: button 1 ends at y = 540 and button 2 starts at 560, so 550
  // lies between them, and x = 900 is the buttons' own left edge.
  const Case cases[] = {
      {"Back", false, ButtonCentre(3), Screen::PuzzleSetBrowser, 1},
      {"Escape", true, {}, Screen::PuzzleSetBrowser, 0},
      {"a click on the dimmed browser", false, kOnTheDimmedBrowser, Screen::StartDialog, 0},
      {"a click between two buttons", false, {950, 550}, Screen::StartDialog, 0},
      {"a click on a button's border line", false, {900, 520}, Screen::StartDialog, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogGame d;
    d.Open();
    if (c.escape) {
      // Escape moves no pointer, so button 2 is highlighted by hand; otherwise the checks for a
      // cleared highlight would have nothing to clear.
      HoverOf(d.game.Ui, Screen::StartDialog) = 2;
      HighlightButton(ButtonsOf(d.game.Views, Screen::StartDialog), 2);
      EscapeReleased(d.game);
    } else {
      d.ClickAt(c.at);
    }
    EXPECT_EQ(d.game.ScreenState, c.to);
    EXPECT_EQ(d.clickSounds(), c.sounds);
    EXPECT_EQ(d.Shown().InProgress[kSavedPicture], 1);
    EXPECT_EQ(d.Shown().Arrangement[kSavedPicture], browser_test::OneAndNineExchanged());
    if (c.to == Screen::PuzzleSetBrowser) {
      EXPECT_EQ(HoverOf(d.game.Ui, Screen::StartDialog), 0);
      for (int n = 1; n <= 3; ++n) {
        const ButtonEntry& e = ButtonsOf(d.game.Views, Screen::StartDialog).Entries[n];
        EXPECT_EQ(e.Sprite, e.Normal) << "redrawn without a highlight";
      }
    }
  }
}

TEST(StartDialog, APictureThatCannotBeReadGoesBackToTheBrowserKeepingTheSavedGame) {
  for (int button : {1, 2}) {
    SCOPED_TRACE(button);
    DialogGame d;
    d.Open();
    // A picture number other than the clicked one, so that a failed start which still changed the
    // current picture would show.
    d.game.Puzzle.CurrentPicture = 11;
    // Music is on, so a channel of 0 afterwards comes from the failed start and not from the
    // setting.
    d.game.Settings.Music = 1;
    // Removed only after the dialog is open, so the button click is the step that meets the
    // missing picture.
    d.set.Remove();
    d.ClickAt(ButtonCentre(button));
    EXPECT_EQ(d.game.ScreenState, Screen::PuzzleSetBrowser);
    EXPECT_EQ(d.clickSounds(), 0);
    EXPECT_EQ(HoverOf(d.game.Ui, Screen::StartDialog), 0);
    EXPECT_EQ(d.game.Puzzle.CurrentPicture, 11);
    EXPECT_EQ(d.game.MusicChannel, 0u);
    // This matters most for button 2, which gives the saved game up when the start succeeds.
    EXPECT_EQ(d.Shown().InProgress[kSavedPicture], 1);
    EXPECT_EQ(d.Shown().Arrangement[kSavedPicture], browser_test::OneAndNineExchanged());
  }
}

}  // namespace
