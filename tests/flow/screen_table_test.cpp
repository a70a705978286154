// The table of screens: each row where its screen stands, with a draw and the track it has
// always had; keys on a screen whose row reads none do nothing; the pointer and the assists
// shown where the rows say.
#include "flow/screen_row.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "assists/assists_keys.h"
#include "flow/screen_flow.h"
#include "platform/screen.h"
#include "shell/shipped_game.h"

namespace {

TEST(ScreenTable, EachRowStandsAtItsScreenWithADrawAndItsTrack) {
  struct Case {
    Screen screen;
    int track;
  };
  using S = Screen;
  const Case cases[] = {
      {S::Splash, kMenuMusic},         {S::SplashSlide, kMenuMusic},
      {S::MainMenu, kMenuMusic},       {S::PuzzleSetBrowser, kMenuMusic},
      {S::HelpScreen, kMenuMusic},     {S::CreditsScreen, kMenuMusic},
      {S::SettingsScreen, kMenuMusic}, {S::QuitDialog, kMenuMusic},
      {S::StartDialog, kMenuMusic},    {S::BoardBuildIn, kGameMusic},
      {S::Playing, kGameMusic},        {S::InGameMenu, kGameMusic},
      {S::LeaveDialog, kGameMusic},    {S::Completed, kCompleteMusic},
      {S::PicturePreview, kGameMusic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ScreenState " + std::to_string(int(c.screen)));
    const ScreenRow& row = RowOf(c.screen);
    EXPECT_EQ(row.Id, c.screen);
    EXPECT_NE(row.Draw, nullptr);
    EXPECT_EQ(row.Music, c.track);
  }
}

class ScreenKeys : public sound_test::ShippedGame {
 protected:
  // The arrows, Enter, Space, undo, a hint and the assists' switch, read by the keys' phase.
  void PressPlayKeys() {
    using platform::Key;
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Return, Key::KeypadEnter,
                    Key::Space, Key::Backspace, platform::LetterKey('t'),
                    platform::LetterKey('a')})
      TapKey(key);
    platform::InputPump();
  }
  std::array<int, 9> Hovers() const {
    const InterfaceState& ui = game->Ui;
    return {HoverOf(ui, Screen::MainMenu),      HoverOf(ui, Screen::HelpScreen),
            HoverOf(ui, Screen::CreditsScreen), HoverOf(ui, Screen::SettingsScreen),
            HoverOf(ui, Screen::QuitDialog),    HoverOf(ui, Screen::StartDialog),
            HoverOf(ui, Screen::InGameMenu),    HoverOf(ui, Screen::LeaveDialog),
            ui.ClickedSlot};
  }
};

TEST_F(ScreenKeys, KeysOnAScreenWhoseRowReadsNoneDoNothing) {
  Start(1);
  // The keys reach a screen that reads them: on the main menu Down highlights Start, Up goes
  // round to Quit and Enter opens its dialog.
  PressPlayKeys();
  AssistsKeyboard(*game);
  EXPECT_EQ(game->ScreenState, Screen::QuitDialog);

  int keyless = 0;
  for (int s = 0; s < kScreenCount; ++s) {
    const Screen screen = Screen(s);
    if (RowOf(screen).Keys) continue;
    SCOPED_TRACE("ScreenState " + std::to_string(s));
    ++keyless;
    game->ScreenState = screen;
    game->Assists.KeysHoldHover = false;
    const std::array<int, 9> hovers = Hovers();
    const bool on = game->Assists.On;
    const BoardCursor cursor = game->Assists.Cursor;
    const int hints = game->Assists.Counters.Hints;
    PressPlayKeys();
    AssistsKeyboard(*game);
    EXPECT_EQ(game->ScreenState, screen);
    EXPECT_EQ(Hovers(), hovers);
    EXPECT_EQ(game->Assists.On, on);
    EXPECT_EQ(game->Assists.Cursor.Placed, cursor.Placed);
    EXPECT_EQ(game->Assists.Cursor.At.x, cursor.At.x);
    EXPECT_EQ(game->Assists.Cursor.At.y, cursor.At.y);
    EXPECT_EQ(game->Assists.Counters.Hints, hints);
    EXPECT_FALSE(game->Assists.KeysHoldHover);
    EXPECT_FALSE(game->QuitRequested);
  }
  EXPECT_GT(keyless, 0) << "the intro and the build-in read no keys";
}

// What a screen shows beside its own drawing: the game's pointer in fullscreen, the assists over
// the board.
class ScreenExtras : public sound_test::ShippedGame {
 protected:
  static platform::Image Grab() {
    platform::Image frame;
    EXPECT_TRUE(platform::ScreenGrab(frame));
    return frame;
  }
  // The screen's own drawing alone.
  platform::Image Drawn(Screen screen) {
    game->ScreenState = screen;
    DrawScreen(*game, game->DrawState);
    return Grab();
  }
};

TEST_F(ScreenExtras, TheGamesPointerShowsInFullscreenOnEveryScreenButTheIntro) {
  Start(0);
  ASSERT_EQ(platform::ScreenKind(), platform::WindowKind::Fullscreen);
  game->Ui.SplashStep = 0;  // the slide stands still, so that its frames compare
  const struct {
    Screen screen;
    bool pointer;
  } cases[] = {{Screen::Splash, false},       {Screen::SplashSlide, false},
               {Screen::MainMenu, true},      {Screen::HelpScreen, true},
               {Screen::CreditsScreen, true}, {Screen::QuitDialog, true}};
  // Beside the buttons, so that no frame's hover changes what the next one draws.
  MoveTo({game->ScreenWidth / 10, game->ScreenHeight / 2});
  for (const auto& c : cases) {
    SCOPED_TRACE("ScreenState " + std::to_string(int(c.screen)));
    game->Ui.IntroFrames = 0;
    game->ScreenState = c.screen;
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());  // drawn, not yet presented
    ASSERT_EQ(game->ScreenState, c.screen);
    const platform::Image frame = Grab();
    EXPECT_EQ(frame.rgba != Drawn(c.screen).rgba, c.pointer);
  }
}

TEST_F(ScreenExtras, TheAssistsShowOverTheBoardInPlayAndOnTheCompletedPictureAlone) {
  Start(1);
  PlayPicture(0);
  MoveTo({1, 1});
  ASSERT_TRUE(Frame());
  const Screen boards[] = {Screen::Playing, Screen::PicturePreview, Screen::InGameMenu,
                           Screen::LeaveDialog, Screen::Completed};
  std::vector<platform::Image> off;
  for (Screen screen : boards) off.push_back(Drawn(screen));
  // Switched on as the A key does, the last input still the mouse's: the preview's controls
  // panel stays as it was.
  game->Assists.On = true;
  for (std::size_t i = 0; i < off.size(); ++i) {
    const Screen screen = boards[i];
    SCOPED_TRACE("ScreenState " + std::to_string(int(screen)));
    const bool shown = screen == Screen::Playing || screen == Screen::Completed;
    EXPECT_EQ(Drawn(screen).rgba != off[i].rgba, shown);
  }
}

}  // namespace
