// The table of screens: each row where its screen stands, with a draw and the track it has
// always had; keys on a screen whose row reads none do nothing.
#include "flow/screen_row.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "assists/assists_keys.h"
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

}  // namespace
