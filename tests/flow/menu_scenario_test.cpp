// The menus driven through real input events pushed into the system queue, on the offscreen
// screen, with the shipped archives, one frame at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "assets/assets.h"
#include "display/screen_opening.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/tile_sprites.h"
#include "screens/colours.h"
#include "shell/frame_loop.h"
#include "shell/game.h"
#include "shell/shipped_game.h"

namespace {

using platform::Key;
using platform::MouseButton;

using Point = browser_test::Point;

// The shipped game without music, on the main menu.
class MenuScenario : public sound_test::ShippedGame {
 protected:
  void Start(int mode) { ShippedGame::Start(mode, /*music=*/0); }
  void Click(Point p) {
    platform::PushButton(MouseButton::Left, true, p.x, p.y);
    platform::PushButton(MouseButton::Left, false, p.x, p.y);
  }
  // Pixels of the drawn frame within the entry's rectangle close to colour c.
  int Near(const ButtonEntry& e, platform::Rgb c) {
    platform::Image frame;
    EXPECT_TRUE(platform::ScreenGrab(frame));
    int n = 0;
    for (int y = e.Top + 1; y < e.Bottom; ++y)
      for (int x = e.Left + 1; x < e.Right; ++x) {
        const std::uint8_t* p = &frame.rgba[(std::size_t(y) * frame.width + x) * 4];
        n += std::abs(p[0] - c.r) + std::abs(p[1] - c.g) + std::abs(p[2] - c.b) < 12;
      }
    return n;
  }
};

TEST_F(MenuScenario, WindowedHoverHighlightsAndReleaseOpensTheScreen) {
  Start(1);
  const ButtonTable& menu = ButtonsOf(game->Views, Screen::MainMenu);
  MoveTo(Centre(menu, 3));
  ASSERT_TRUE(Frame());
  EXPECT_EQ(HoverOf(game->Ui, Screen::MainMenu), 3);
  ASSERT_TRUE(Frame());  // drawn with the highlight
  EXPECT_GT(Near(menu.Entries[3], ButtonCyan), 50);
  EXPECT_EQ(Near(menu.Entries[1], ButtonCyan), 0);
  EXPECT_GT(Near(menu.Entries[1], ButtonNavy), 50);

  // The press alone does nothing in the windowed modes; the release clicks.
  platform::PushButton(MouseButton::Left, true, Centre(menu, 3).x, Centre(menu, 3).y);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(game->ScreenState, Screen::MainMenu);
  platform::PushButton(MouseButton::Left, false, Centre(menu, 3).x, Centre(menu, 3).y);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(game->ScreenState, Screen::HelpScreen);

  // Back with Escape; the menu comes up without its old highlight.
  TapKey(Key::Escape);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(game->ScreenState, Screen::MainMenu);
  platform::PushPointerLeave();
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(Frame());
  EXPECT_EQ(HoverOf(game->Ui, Screen::MainMenu), 0);
  EXPECT_EQ(Near(menu.Entries[3], ButtonCyan), 0);
}

TEST_F(MenuScenario, WindowedClicksBetweenButtonsAndOnBordersDoNothing) {
  Start(1);
  const ButtonTable& menu = ButtonsOf(game->Views, Screen::MainMenu);
  const ButtonEntry& one = menu.Entries[1];
  const ButtonEntry& two = menu.Entries[2];
  const Point places[] = {
      {(one.Left + one.Right) / 2, (one.Bottom + two.Top) / 2},  // between 1 and 2
      {one.Left, (one.Top + one.Bottom) / 2},                    // on the left border
      {(one.Left + one.Right) / 2, one.Bottom},                  // on the bottom border
  };
  for (Point p : places) {
    MoveTo(p);
    ASSERT_TRUE(Frame());
    Click(p);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game->ScreenState, Screen::MainMenu) << p.x << ", " << p.y;
    EXPECT_EQ(HoverOf(game->Ui, Screen::MainMenu), 0);
  }
  EXPECT_EQ(clickSounds(), 0);
  MoveTo({one.Left + 1, (one.Top + one.Bottom) / 2});
  ASSERT_TRUE(Frame());
  EXPECT_EQ(HoverOf(game->Ui, Screen::MainMenu), 1);
}

TEST_F(MenuScenario, WindowedTwoReleasesInOneFrameActInTurn) {
  Start(1);
  Point quit = Centre(ButtonsOf(game->Views, Screen::MainMenu), 5);
  MoveTo(quit);
  ASSERT_TRUE(Frame());
  Click(quit);
  // The dialog's No, before its first hover update.
  Click(Centre(ButtonsOf(game->Views, Screen::QuitDialog), 2));
  EXPECT_TRUE(Frame());
  EXPECT_EQ(game->ScreenState, Screen::MainMenu);
  EXPECT_EQ(clickSounds(), 2);

  // Quit, then Yes after hovering it: the program ends after that frame.
  MoveTo(quit);
  ASSERT_TRUE(Frame());
  Click(quit);
  ASSERT_TRUE(Frame());
  MoveTo(Centre(ButtonsOf(game->Views, Screen::QuitDialog), 1));
  ASSERT_TRUE(Frame());
  Click(Centre(ButtonsOf(game->Views, Screen::QuitDialog), 1));
  EXPECT_FALSE(Frame());
  EXPECT_TRUE(game->QuitRequested);
}

TEST_F(MenuScenario, WindowedInputThatActivatesTheWindowCounts) {
  Start(1);
  // Another window took the focus: a frozen frame, then the player's input comes with the
  // activation in one frame.
  auto afterAnInactiveFrame = [&](auto input) {
    platform::PushWindowEvent(platform::WindowEventKind::Deactivated);
    ASSERT_TRUE(Frame());
    ASSERT_FALSE(game->Input.FrameWasActive);
    platform::PushWindowEvent(platform::WindowEventKind::Activated);
    input();
    ASSERT_TRUE(Frame());
  };
  const Point start = Centre(ButtonsOf(game->Views, Screen::MainMenu), 1);
  MoveTo(start);
  ASSERT_TRUE(Frame());
  afterAnInactiveFrame([&] { Click(start); });
  EXPECT_EQ(game->ScreenState, Screen::PuzzleSetBrowser);
  afterAnInactiveFrame([] { platform::PushWheel(-1); });
  EXPECT_EQ(game->PuzzleSetList.CurrentSetIndex, 1);

  TapKey(Key::Escape);
  ASSERT_TRUE(Frame());
  PlayPicture(0);
  afterAnInactiveFrame([] {
    platform::PushButton(MouseButton::Middle, true, 0, 0);
    platform::PushButton(MouseButton::Middle, false, 0, 0);
  });
  EXPECT_EQ(game->ScreenState, Screen::PicturePreview);
  afterAnInactiveFrame([] {
    platform::PushButton(MouseButton::Middle, true, 0, 0);
    platform::PushButton(MouseButton::Middle, false, 0, 0);
  });
  ASSERT_EQ(game->ScreenState, Screen::Playing);
  ClickAt(CellCentre(5));
  ASSERT_EQ(game->Puzzle.Board.SelectionCount, 1);
  afterAnInactiveFrame([] {
    platform::PushButton(MouseButton::Right, true, 0, 0);
    platform::PushButton(MouseButton::Right, false, 0, 0);
  });
  EXPECT_EQ(game->Puzzle.Board.SelectionCount, 0);
}

TEST_F(MenuScenario, EscapeOnTheMainMenuEndsTheProgram) {
  Start(2);
  TapKey(Key::Escape);
  EXPECT_FALSE(Frame());
  EXPECT_TRUE(game->QuitRequested);
}

TEST_F(MenuScenario, FullscreenPressClicksOnceWhileHeld) {
  Start(0);
  const ButtonTable& menu = ButtonsOf(game->Views, Screen::MainMenu);
  Point credits = Centre(menu, 4);
  MoveTo(credits);
  platform::PushButton(MouseButton::Left, true, credits.x, credits.y);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(game->ScreenState, Screen::CreditsScreen);  // in the frame of the press

  // Still held, onto the Back button: nothing until it is pressed again.
  Point back = Centre(ButtonsOf(game->Views, Screen::CreditsScreen), 1);
  MoveTo(back);
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(Frame());
  EXPECT_EQ(game->ScreenState, Screen::CreditsScreen);
  EXPECT_EQ(HoverOf(game->Ui, Screen::CreditsScreen), 1);
  platform::PushButton(MouseButton::Left, false, back.x, back.y);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(game->ScreenState, Screen::CreditsScreen);
  platform::PushButton(MouseButton::Left, true, back.x, back.y);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(game->ScreenState, Screen::MainMenu);
}

}  // namespace

namespace {

// Exactly black pixels of the last frame inside the panel's rectangle.
int BlackIn(Game& game, int number, PanelPlace place) {
  platform::Image frame;
  EXPECT_TRUE(platform::ScreenGrab(frame));
  const platform::Sprite* panel = AssetSprite(game, number);
  if (!panel) return -1;
  const int x1 = std::min(frame.width, place.X + platform::SpriteDisplayWidth(*panel));
  const int y1 = std::min(frame.height, place.Y + platform::SpriteDisplayHeight(*panel));
  int n = 0;
  for (int y = std::max(0, place.Y); y < y1; ++y)
    for (int x = std::max(0, place.X); x < x1; ++x) {
      const std::uint8_t* p = &frame.rgba[(std::size_t(y) * frame.width + x) * 4];
      n += p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
  return n;
}

}  // namespace

// Panels drawn opaque show every pixel of their art, so no key black may be left in them; the
// two drawn blended key it out.
TEST_F(MenuScenario, NoPanelShowsKeyBlackOnAnyScreen) {
  Start(1);
  ASSERT_FALSE(game->PuzzleSetList.Sets.empty());
  game->PuzzleSetList.CurrentSetIndex = 0;
  game->Puzzle.CurrentPicture = 0;
  ASSERT_TRUE(StartPicture(*game, 0, StartMode::Play));
  const Views& v = game->Views;
  const struct {
    Screen state;
    int panel;
    PanelPlace place;
  } screens[] = {
      {Screen::MainMenu, 8, PanelOf(v, Screen::MainMenu)},
      {Screen::HelpScreen, 14, PanelOf(v, Screen::HelpScreen)},
      {Screen::CreditsScreen, 12, PanelOf(v, Screen::CreditsScreen)},
      {Screen::SettingsScreen, 10, PanelOf(v, Screen::SettingsScreen)},
      {Screen::QuitDialog, 15, PanelOf(v, Screen::QuitDialog)},
      {Screen::StartDialog, 19, PanelOf(v, Screen::StartDialog)},
      {Screen::InGameMenu, 17, PanelOf(v, Screen::InGameMenu)},
      {Screen::LeaveDialog, 15, PanelOf(v, Screen::LeaveDialog)},
      {Screen::PicturePreview, 20, v.ControlsPanel},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(int(s.state));
    game->ScreenState = s.state;
    ASSERT_TRUE(Frame());
    EXPECT_EQ(BlackIn(*game, s.panel, s.place), 0);
  }
}
