/*
 * Drives the screen changes straight through the hover, click, Escape and polled-mouse functions
 * on a Game whose button tables are made up here. The tables must be filled before the first hover
 * or click, because the pointer is matched against their rectangles. The windowed path is
 * UpdateHover followed by LeftClick, while the fullscreen path is one PolledMouse call per frame
 * that remembers which buttons were down. The checks read the shared results: ScreenState, the
 * hover number of a screen, the sprite its table shows, QuitRequested and the count of click
 * sounds.
 */
#include "flow/screen_flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "click_sounds.h"
#include "shell/game.h"

namespace {

// Buttons 100 wide and 40 high, stacked every 60 pixels from y = 100 at x = 100: the gaps
// between them are 20 pixels high.
void Stack(ButtonTable& table, int count, int firstSprite) {
  // Emptied first so that the buttons added below are numbered from 1, as Entries and the hover
  // numbers count them. Button n then rests on sprite firstSprite + 2 * (n - 1) and is highlighted
  // with the one after it: button 3 of a stack from 22 has 26 and 27.
  table = ButtonTable{};
  for (int n = 0; n < count; ++n)
    AddButton(table, firstSprite + 2 * n, firstSprite + 2 * n + 1, 100, 100 + 60 * n, 100, 40);
}

// The first sprite numbers matter: the tests below expect literal sprites worked out from them,
// such as 34 for button 2 of the in-game menu (32 + 2). Changing a base here means changing those
// too. The two yes/no dialogs share sprites 66 to 69 but keep separate tables.
void FillTables(Game& game) {
  Stack(ButtonsOf(game.Views, Screen::MainMenu), 5, 22);
  Stack(ButtonsOf(game.Views, Screen::InGameMenu), 3, 32);
  Stack(ButtonsOf(game.Views, Screen::StartDialog), 3, 38);
  Stack(ButtonsOf(game.Views, Screen::HelpScreen), 1, 62);
  Stack(ButtonsOf(game.Views, Screen::CreditsScreen), 1, 64);
  Stack(ButtonsOf(game.Views, Screen::QuitDialog), 2, 66);
  Stack(ButtonsOf(game.Views, Screen::LeaveDialog), 2, 66);
}

struct Point {
  int x, y;
};
// Button 3 gives (150, 240), the middle of its span from y = 220 to 260. One past the last button
// is also useful: it gives a point below the stack, on no button.
Point Centre(int n) { return {150, 100 + 60 * (n - 1) + 20}; }
// Button 1 ends at y = 140 and button 2 begins at 160, so y = 150 hits neither. On a screen with a
// single button the point simply lies below it.
constexpr Point kBetweenButtons1And2{150, 150};

// A click on button n in the windowed modes: the pointer rests on it for a frame (hover
// update), then the release arrives in the next frame's events.
void ClickOn(Game& game, int n) {
  Point p = Centre(n);
  // Both calls go by the current ScreenState, so the screen must be set before this helper is
  // used.
  UpdateHover(game, p.x, p.y);
  LeftClick(game, p.x, p.y);
}

// Gives each test its own game with filled tables and the sounds switched on, since a count of
// click sounds says nothing about a click while they are off.
struct FlowGame : ::testing::Test {
  Game game;
  test::ClickSounds clickSounds;
  void SetUp() override {
    FillTables(game);
    game.Settings.Sounds = 1;
  }
  // Sets the state alone. Hover numbers and sprites left by earlier steps stay as they are, so a
  // test that depends on them being cleared has to go through a real click or Escape.
  void Enter(Screen state) { game.ScreenState = state; }
};

// One click and all it may change. On a screen that has no buttons, the button number only picks
// where the click falls.
struct ClickCase {
  Screen from;
  int button;  // 0: a click between buttons 1 and 2
  Screen to;
  int sounds;
  bool quits;
};

TEST_F(FlowGame, LeftClickTransitions) {
  const ClickCase cases[] = {
      {Screen::MainMenu, 1, Screen::PuzzleSetBrowser, 1, false},
      {Screen::MainMenu, 2, Screen::SettingsScreen, 1, false},
      {Screen::MainMenu, 3, Screen::HelpScreen, 1, false},
      {Screen::MainMenu, 4, Screen::CreditsScreen, 1, false},
      {Screen::MainMenu, 5, Screen::QuitDialog, 1, false},
      {Screen::MainMenu, 0, Screen::MainMenu, 0, false},
      {Screen::HelpScreen, 1, Screen::MainMenu, 1, false},
      {Screen::HelpScreen, 0, Screen::HelpScreen, 0, false},
      {Screen::CreditsScreen, 1, Screen::MainMenu, 1, false},
      {Screen::CreditsScreen, 0, Screen::CreditsScreen, 0, false},
      {Screen::QuitDialog, 1, Screen::QuitDialog, 1, true},
      {Screen::QuitDialog, 2, Screen::MainMenu, 1, false},
      {Screen::QuitDialog, 0, Screen::QuitDialog, 0, false},
      {Screen::StartDialog, 3, Screen::PuzzleSetBrowser, 1, false},
      {Screen::StartDialog, 0, Screen::StartDialog, 0, false},
      {Screen::InGameMenu, 1, Screen::Playing, 1, false},
      {Screen::InGameMenu, 3, Screen::LeaveDialog, 1, false},
      {Screen::InGameMenu, 0, Screen::InGameMenu, 0, false},
      {Screen::LeaveDialog, 1, Screen::MainMenu, 1, false},
      {Screen::LeaveDialog, 2, Screen::InGameMenu, 1, false},
      {Screen::LeaveDialog, 0, Screen::LeaveDialog, 0, false},
      // Anywhere on the screen, silently.
      {Screen::Completed, 1, Screen::MainMenu, 0, false},
      {Screen::Completed, 0, Screen::MainMenu, 0, false},
      {Screen::PicturePreview, 0, Screen::Playing, 0, false},
      // No reaction at all.
      {Screen::Splash, 1, Screen::Splash, 0, false},
      {Screen::SplashSlide, 1, Screen::SplashSlide, 0, false},
      {Screen::BoardBuildIn, 1, Screen::BoardBuildIn, 0, false},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE("from " + std::to_string(static_cast<int>(c.from)) + " button " +
                 std::to_string(c.button));
    // A new game and sound counter for each row: the quit row leaves QuitRequested set, and the
    // sounds are compared as a total, so either would spill into the rows after it.
    Game fresh;
    const test::ClickSounds freshClickSounds;
    FillTables(fresh);
    fresh.Settings.Sounds = 1;
    fresh.ScreenState = c.from;
    if (c.button == 0) {
      UpdateHover(fresh, kBetweenButtons1And2.x, kBetweenButtons1And2.y);
      LeftClick(fresh, kBetweenButtons1And2.x, kBetweenButtons1And2.y);
    } else {
      ClickOn(fresh, c.button);
    }
    EXPECT_EQ(fresh.ScreenState, c.to);
    EXPECT_EQ(freshClickSounds(), c.sounds);
    EXPECT_EQ(fresh.QuitRequested, c.quits);
  }
}

// The hit test leaves out the edges. Button 1 spans x 100 to 200 and y 100 to 140, and the four
// points lie on its left, right, top and bottom lines in turn.
TEST_F(FlowGame, ClickExactlyOnABorderLineDoesNothing) {
  Enter(Screen::MainMenu);
  for (Point p : {Point{100, 120}, Point{200, 120}, Point{150, 100}, Point{150, 140}}) {
    UpdateHover(game, p.x, p.y);
    LeftClick(game, p.x, p.y);
    EXPECT_EQ(game.ScreenState, Screen::MainMenu);
  }
  EXPECT_EQ(clickSounds(), 0);
  UpdateHover(game, 101, 120);  // one pixel in from the left edge
  EXPECT_EQ(HoverOf(game.Ui, Screen::MainMenu), 1);
}

TEST_F(FlowGame, ClickActsOnWhatLiesUnderItsOwnPosition) {
  Enter(Screen::MainMenu);
  UpdateHover(game, Centre(3).x, Centre(3).y);
  // The release arrives at another place before the next hover update: the quit dialog opens,
  // with the highlight moved there on the way.
  LeftClick(game, Centre(5).x, Centre(5).y);
  EXPECT_EQ(game.ScreenState, Screen::QuitDialog);
  // Button 3 is back on its resting sprite, 22 + 2 * 2 = 26. It would still be 27 if the click had
  // left the old highlight behind.
  EXPECT_EQ(ButtonsOf(game.Views, Screen::MainMenu).Entries[3].Sprite, 26);
  // From a hovered button to no button: nothing.
  game.ScreenState = Screen::MainMenu;
  UpdateHover(game, Centre(1).x, Centre(1).y);
  LeftClick(game, kBetweenButtons1And2.x, kBetweenButtons1And2.y);
  EXPECT_EQ(game.ScreenState, Screen::MainMenu);
  EXPECT_EQ(HoverOf(game.Ui, Screen::MainMenu), 0);
  // The one sound is that of the quit dialog opening; the click between the buttons added none.
  EXPECT_EQ(clickSounds(), 1);
}

TEST_F(FlowGame, TwoReleasesInOneFrameActInTurn) {
  Enter(Screen::MainMenu);
  UpdateHover(game, Centre(5).x, Centre(5).y);
  LeftClick(game, Centre(5).x, Centre(5).y);  // opens the quit dialog
  // The second release must be judged by the screen the first one opened. The same point is button
  // 2 of the main menu, so a stale screen would lead to the settings instead.
  LeftClick(game, Centre(2).x, Centre(2).y);  // its No, before any hover update there
  EXPECT_EQ(game.ScreenState, Screen::MainMenu);
  EXPECT_FALSE(game.QuitRequested);
  EXPECT_EQ(clickSounds(), 2);
}

TEST_F(FlowGame, HoverHighlightsOneButtonAndFollowsThePointer) {
  Enter(Screen::MainMenu);
  const ButtonTable& menu = ButtonsOf(game.Views, Screen::MainMenu);
  UpdateHover(game, Centre(1).x, Centre(1).y);
  EXPECT_EQ(HoverOf(game.Ui, Screen::MainMenu), 1);
  EXPECT_EQ(menu.Entries[1].Sprite, 23);
  // Straight onto the next button: the highlight moves in one step.
  UpdateHover(game, Centre(2).x, Centre(2).y);
  EXPECT_EQ(HoverOf(game.Ui, Screen::MainMenu), 2);
  EXPECT_EQ(menu.Entries[1].Sprite, 22);
  EXPECT_EQ(menu.Entries[2].Sprite, 25);
  // The pointer leaves the window.
  UpdateHover(game, -1, -1);
  // A point outside every rectangle has to clear both the hover number and the sprite, as the two
  // are kept apart.
  EXPECT_EQ(HoverOf(game.Ui, Screen::MainMenu), 0);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(menu.Entries[n].Sprite, menu.Entries[n].Normal);
}

TEST_F(FlowGame, HoverOfEachButtonScreen) {
  struct Case {
    Screen state;
    int buttons;
  };
  const Case cases[] = {
      {Screen::MainMenu, 5},    {Screen::HelpScreen, 1},  {Screen::CreditsScreen, 1},
      {Screen::QuitDialog, 2},  {Screen::StartDialog, 3}, {Screen::InGameMenu, 3},
      {Screen::LeaveDialog, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    Enter(c.state);
    for (int n = 1; n <= c.buttons; ++n) {
      UpdateHover(game, Centre(n).x, Centre(n).y);
      EXPECT_EQ(HoverOf(game.Ui, c.state), n);
      const ButtonEntry& e = ButtonsOf(game.Views, c.state).Entries[n];
      EXPECT_EQ(e.Sprite, e.Highlighted);
    }
    // Just below the last button: with five buttons this is y = 420, while button 5 ends at 380.
    UpdateHover(game, Centre(c.buttons + 1).x, Centre(c.buttons + 1).y);
    EXPECT_EQ(HoverOf(game.Ui, c.state), 0);
  }
}

TEST_F(FlowGame, HoverOfOtherScreensChangesNoNumber) {
  for (Screen state : {Screen::Splash, Screen::SplashSlide, Screen::Playing, Screen::Completed,
                       Screen::PicturePreview, Screen::BoardBuildIn}) {
    Enter(state);
    // This point lies on button 1 of every filled table, so a hover that wrongly used some table
    // would show up in the checks below.
    UpdateHover(game, Centre(1).x, Centre(1).y);
  }
  // One sum covers all seven screens, given that hover numbers are never negative.
  EXPECT_EQ(HoverOf(game.Ui, Screen::MainMenu) + HoverOf(game.Ui, Screen::QuitDialog) +
                HoverOf(game.Ui, Screen::StartDialog) + HoverOf(game.Ui, Screen::InGameMenu) +
                HoverOf(game.Ui, Screen::LeaveDialog) + HoverOf(game.Ui, Screen::HelpScreen) +
                HoverOf(game.Ui, Screen::CreditsScreen),
            0);
  EXPECT_EQ(ButtonsOf(game.Views, Screen::MainMenu).Entries[1].Sprite, 22);
}

struct EscapeCase {
  Screen from;
  Screen to;
  bool quits;
};

// Escape leaves the intro screens and the build-in alone, asks to quit only from the main menu,
// and elsewhere goes back one step or, in play, opens the in-game menu.
TEST_F(FlowGame, EscapeFromEveryState) {
  const EscapeCase cases[] = {
      {Screen::Splash, Screen::Splash, false},
      {Screen::SplashSlide, Screen::SplashSlide, false},
      {Screen::MainMenu, Screen::MainMenu, true},
      {Screen::PuzzleSetBrowser, Screen::MainMenu, false},
      {Screen::HelpScreen, Screen::MainMenu, false},
      {Screen::CreditsScreen, Screen::MainMenu, false},
      {Screen::SettingsScreen, Screen::MainMenu, false},
      {Screen::QuitDialog, Screen::MainMenu, false},
      {Screen::StartDialog, Screen::PuzzleSetBrowser, false},
      {Screen::BoardBuildIn, Screen::BoardBuildIn, false},
      {Screen::Playing, Screen::InGameMenu, false},
      {Screen::InGameMenu, Screen::Playing, false},
      {Screen::LeaveDialog, Screen::InGameMenu, false},
      {Screen::Completed, Screen::MainMenu, false},
      {Screen::PicturePreview, Screen::Playing, false},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.from));
    Game fresh;
    const test::ClickSounds freshClickSounds;
    FillTables(fresh);
    fresh.Settings.Sounds = 1;
    fresh.ScreenState = c.from;
    // Whatever was hovered before is cleared on the screen Escape lands on.
    HoverOf(fresh.Ui, Screen::MainMenu) = 3;
    // The number and the sprite are set together, as a real hover would leave them, so that the
    // checks after Escape can tell whether both were cleared.
    HighlightButton(ButtonsOf(fresh.Views, Screen::MainMenu), 3);
    HoverOf(fresh.Ui, Screen::InGameMenu) = 2;
    HighlightButton(ButtonsOf(fresh.Views, Screen::InGameMenu), 2);
    HoverOf(fresh.Ui, Screen::StartDialog) = 1;
    HighlightButton(ButtonsOf(fresh.Views, Screen::StartDialog), 1);
    EscapeReleased(fresh);
    EXPECT_EQ(fresh.ScreenState, c.to);
    EXPECT_EQ(fresh.QuitRequested, c.quits);
    // Escape is silent even with the sounds on; only clicks on buttons are heard.
    EXPECT_EQ(freshClickSounds(), 0);
    // Escape on the main menu itself is left out, because it opens no screen and only requests the
    // quit.
    if (c.to == Screen::MainMenu && c.from != Screen::MainMenu) {
      EXPECT_EQ(HoverOf(fresh.Ui, Screen::MainMenu), 0);
      EXPECT_EQ(ButtonsOf(fresh.Views, Screen::MainMenu).Entries[3].Sprite, 26);
    }
    // The in-game menu is cleared both when Escape opens it and when Escape closes it to go back
    // to play.
    if (c.from == Screen::Playing || c.from == Screen::LeaveDialog || c.from == Screen::InGameMenu) {
      EXPECT_EQ(HoverOf(fresh.Ui, Screen::InGameMenu), 0);
      EXPECT_EQ(ButtonsOf(fresh.Views, Screen::InGameMenu).Entries[2].Sprite, 34);
    }
    if (c.from == Screen::StartDialog) {
      EXPECT_EQ(HoverOf(fresh.Ui, Screen::StartDialog), 0);
      EXPECT_EQ(ButtonsOf(fresh.Views, Screen::StartDialog).Entries[1].Sprite, 38);
    }
  }
}

TEST_F(FlowGame, ScreensComeUpWithoutTheirOldHighlight) {
  Enter(Screen::MainMenu);
  ClickOn(game, 3);  // help
  ASSERT_EQ(game.ScreenState, Screen::HelpScreen);
  ClickOn(game, 1);  // back, with the Back button highlighted on the way
  ASSERT_EQ(game.ScreenState, Screen::MainMenu);
  EXPECT_EQ(HoverOf(game.Ui, Screen::MainMenu), 0);
  EXPECT_EQ(ButtonsOf(game.Views, Screen::MainMenu).Entries[3].Sprite, 26);
  ClickOn(game, 3);
  // Back was highlighted when it was clicked above, and the second visit must not show that.
  EXPECT_EQ(HoverOf(game.Ui, Screen::HelpScreen), 0);
  EXPECT_EQ(ButtonsOf(game.Views, Screen::HelpScreen).Entries[1].Sprite, 62);

  Enter(Screen::InGameMenu);
  ClickOn(game, 3);  // quit: the leave dialog
  // Resting sprite of Yes: the dialog comes up with nothing highlighted until the pointer is next
  // looked at.
  EXPECT_EQ(ButtonsOf(game.Views, Screen::LeaveDialog).Entries[1].Sprite, 66);
  ClickOn(game, 2);  // no: back to the in-game menu, unhighlighted
  EXPECT_EQ(game.ScreenState, Screen::InGameMenu);
  EXPECT_EQ(HoverOf(game.Ui, Screen::InGameMenu), 0);
  EXPECT_EQ(ButtonsOf(game.Views, Screen::InGameMenu).Entries[3].Sprite, 36);
}

// The setting silences the click but must not stop it from changing the screen.
TEST_F(FlowGame, NoClickSoundWhileSoundsAreOff) {
  game.Settings.Sounds = 0;
  Enter(Screen::MainMenu);
  ClickOn(game, 4);
  EXPECT_EQ(game.ScreenState, Screen::CreditsScreen);
  EXPECT_EQ(clickSounds(), 0);
}

TEST_F(FlowGame, MiddleClickTogglesOnlyBoardAndPreview) {
  // Covers the screen numbers 0 to 14; a screen numbered higher would need this bound raised.
  for (int s = 0; s <= 14; ++s) {
    Screen state = static_cast<Screen>(s);
    Enter(state);
    // The middle click comes first, so on the board and the preview the right click and the wheel
    // are tried on the screen it switched to. Starting in play, they must leave the preview open.
    MiddleClick(game);
    RightClick(game);
    WheelTurn(game, 120);
    Screen expected = state == Screen::Playing          ? Screen::PicturePreview
                      : state == Screen::PicturePreview ? Screen::Playing
                                                        : state;
    EXPECT_EQ(game.ScreenState, expected) << s;
  }
  EXPECT_EQ(clickSounds(), 0);
}

TEST_F(FlowGame, FullscreenPressClicksOncePerPress) {
  Enter(Screen::MainMenu);
  // Button states in the order left, middle, right.
  const bool left[3] = {true, false, false};
  const bool none[3] = {false, false, false};
  Point start = Centre(1);
  PolledMouse(game, start.x, start.y, left);  // pressed on start: the browser at once
  EXPECT_EQ(game.ScreenState, Screen::PuzzleSetBrowser);
  // Back on the menu while still holding: nothing more happens.
  EscapeReleased(game);
  // Still held, now over Help: a click repeated on each frame would open the help screen here.
  PolledMouse(game, Centre(3).x, Centre(3).y, left);
  PolledMouse(game, Centre(3).x, Centre(3).y, left);
  EXPECT_EQ(game.ScreenState, Screen::MainMenu);
  EXPECT_EQ(clickSounds(), 1);
  // A frame with the button up is what makes the next press count as a new one.
  PolledMouse(game, Centre(3).x, Centre(3).y, none);
  PolledMouse(game, Centre(3).x, Centre(3).y, left);
  EXPECT_EQ(game.ScreenState, Screen::HelpScreen);
  EXPECT_EQ(clickSounds(), 2);
}

TEST_F(FlowGame, FullscreenButtonsHaveTheirOwnLatches) {
  Enter(Screen::MainMenu);
  const bool right[3] = {false, false, true};
  const bool rightAndLeft[3] = {true, false, true};
  PolledMouse(game, Centre(4).x, Centre(4).y, right);
  PolledMouse(game, Centre(4).x, Centre(4).y, right);
  // The right button has been down for two frames when the left joins it. With one latch for all
  // buttons, the left press would pass for a button still held and be lost.
  PolledMouse(game, Centre(4).x, Centre(4).y, rightAndLeft);
  EXPECT_EQ(game.ScreenState, Screen::CreditsScreen);
}

TEST_F(FlowGame, FullscreenMiddleSeesTheStateLeftByTheLeftClick) {
  Enter(Screen::PicturePreview);
  // Left is handled before middle within a frame: preview to play, then play to preview. In the
  // other order, the middle press would end the preview and the left one would find the board in
  // play.
  const bool leftAndMiddle[3] = {true, true, false};
  // The left press ends the preview; the middle press of the same frame opens it again.
  PolledMouse(game, 500, 500, leftAndMiddle);
  EXPECT_EQ(game.ScreenState, Screen::PicturePreview);
}

TEST_F(FlowGame, FullscreenHoverRunsBeforeTheClick) {
  Enter(Screen::MainMenu);
  const bool left[3] = {true, false, false};
  // No earlier frame rested on the button: the hover of this frame is used.
  PolledMouse(game, Centre(5).x, Centre(5).y, left);
  EXPECT_EQ(game.ScreenState, Screen::QuitDialog);
}

}  // namespace
