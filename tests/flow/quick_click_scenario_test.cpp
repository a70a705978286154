// A pointer that moves and clicks within one frame (a tap, a fast flick), on every button
// screen, the settings rows and the browser, through real input events pushed into the system
// queue: the click acts on what lies under its own position, and on no button it does nothing.
// The windowed path (borderless: the release's own coordinates) and the fullscreen path (the
// game's own pointer, moved by relative motion) both.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "display/layout.h"
#include "flow/browser_fixture.h"
#include "platform/input.h"
#include "puzzle/progress_file.h"
#include "screens/button_table.h"
#include "shell/game.h"
#include "shell/shipped_game.h"

namespace {

using browser_test::Point;
using platform::Key;
using platform::MouseButton;

// A place on a screen: a button or settings row, a browser entry, or a point where nothing is.
struct Place {
  enum Kind { Button, Entry, Nowhere } kind;
  int n;
};
constexpr Place B(int n) { return {Place::Button, n}; }
constexpr Place E(int entry) { return {Place::Entry, entry}; }
constexpr Place kNowhere{Place::Nowhere, 0};

struct QuickClick {
  const char* name;
  Screen screen;
  Place from;  // where the pointer rests for a frame
  Place to;    // where it moves and clicks within the next one
  Screen after;
  int sounds;                          // click sounds of the click
  bool (*also)(const Game&) = nullptr;  // what else the click did, or left alone
};

const QuickClick kCases[] = {
    {"MenuQuitOntoHelp", Screen::MainMenu, B(5), B(3), Screen::HelpScreen, 1},
    {"MenuQuitOntoNothing", Screen::MainMenu, B(5), kNowhere, Screen::MainMenu, 0},
    {"HelpOntoBack", Screen::HelpScreen, kNowhere, B(1), Screen::MainMenu, 1},
    {"HelpBackOntoNothing", Screen::HelpScreen, B(1), kNowhere, Screen::HelpScreen, 0},
    {"CreditsOntoBack", Screen::CreditsScreen, kNowhere, B(1), Screen::MainMenu, 1},
    {"CreditsBackOntoNothing", Screen::CreditsScreen, B(1), kNowhere, Screen::CreditsScreen, 0},
    {"QuitNoOntoYes", Screen::QuitDialog, B(2), B(1), Screen::QuitDialog, 1,
     [](const Game& g) { return g.QuitRequested; }},
    {"QuitYesOntoNo", Screen::QuitDialog, B(1), B(2), Screen::MainMenu, 1,
     [](const Game& g) { return !g.QuitRequested; }},
    {"QuitYesOntoNothing", Screen::QuitDialog, B(1), kNowhere, Screen::QuitDialog, 0,
     [](const Game& g) { return !g.QuitRequested; }},
    {"SettingsCancelOntoSoundEffects", Screen::SettingsScreen, B(7), B(3),
     Screen::SettingsScreen, 1,
     [](const Game& g) { return g.EditedSettings.Sounds == 0 && g.EditedSettings.Music == 0; }},
    {"SettingsSoundEffectsOntoCancel", Screen::SettingsScreen, B(3), B(7), Screen::MainMenu, 1,
     [](const Game& g) { return g.Settings.Sounds == 1; }},
    // The window-size row counts as no row outside windowed mode.
    {"SettingsOkOntoTheHiddenSizeRow", Screen::SettingsScreen, B(6), B(5),
     Screen::SettingsScreen, 0,
     [](const Game& g) { return g.EditedSettings.Resolution == g.Settings.Resolution; }},
    {"SettingsOkOntoNothing", Screen::SettingsScreen, B(6), kNowhere, Screen::SettingsScreen, 0},
    {"BrowserHomeOntoNextSet", Screen::PuzzleSetBrowser, E(kBrowserHome), E(kBrowserRight),
     Screen::PuzzleSetBrowser, 1,
     [](const Game& g) { return g.PuzzleSetList.CurrentSetIndex == 1; }},
    {"BrowserNextSetOntoHome", Screen::PuzzleSetBrowser, E(kBrowserRight), E(kBrowserHome),
     Screen::MainMenu, 1},
    {"BrowserHomeOntoAPicture", Screen::PuzzleSetBrowser, E(kBrowserHome), E(5),
     Screen::BoardBuildIn, 1, [](const Game& g) { return g.Puzzle.CurrentPicture == 5; }},
    {"BrowserPictureOntoNothing", Screen::PuzzleSetBrowser, E(5), kNowhere,
     Screen::PuzzleSetBrowser, 0,
     [](const Game& g) { return g.Ui.ClickedSlot == -1 && g.PuzzleSetList.CurrentSetIndex == 0; }},
    {"StartBackOntoStartANew", Screen::StartDialog, B(3), B(2), Screen::BoardBuildIn, 1,
     [](const Game& g) { return g.Puzzle.CurrentPicture == 0; }},
    {"StartContinueOntoNothing", Screen::StartDialog, B(1), kNowhere, Screen::StartDialog, 0},
    {"InGameResumeOntoQuit", Screen::InGameMenu, B(1), B(3), Screen::LeaveDialog, 1},
    {"InGameQuitOntoNothing", Screen::InGameMenu, B(3), kNowhere, Screen::InGameMenu, 0},
    {"LeaveYesOntoNo", Screen::LeaveDialog, B(1), B(2), Screen::InGameMenu, 1},
    {"LeaveNoOntoNothing", Screen::LeaveDialog, B(2), kNowhere, Screen::LeaveDialog, 0},
};

class QuickClickScenario : public sound_test::ShippedGame,
                           public ::testing::WithParamInterface<std::tuple<QuickClick, int>> {
 protected:
  // The first sample set has a saved game of picture 0, for the start dialog.
  void Start(int mode) {
    PuzzleSet saved;
    saved.SaveName = "1-Nature.save";
    saved.InProgress[0] = 1;
    saved.Arrangement[0] = browser_test::OneAndNineExchanged();
    ASSERT_TRUE(WriteProgress(saved, saves.path));
    ShippedGame::Start(mode, /*music=*/0);
    ASSERT_EQ(game->PuzzleSetList.Sets[0].FileName, "1-Nature.ptro");
    ASSERT_GE(game->PuzzleSetList.Sets.size(), 2u);
  }
  // The screen reached as the player reaches it, by clicks that rest first.
  void Reach(Screen screen) {
    const ButtonTable& menu = ButtonsOf(game->Views, Screen::MainMenu);
    switch (screen) {
      case Screen::MainMenu: break;
      case Screen::PuzzleSetBrowser: ClickAt(Centre(menu, 1)); break;
      case Screen::SettingsScreen: ClickAt(Centre(menu, 2)); break;
      case Screen::HelpScreen: ClickAt(Centre(menu, 3)); break;
      case Screen::CreditsScreen: ClickAt(Centre(menu, 4)); break;
      case Screen::QuitDialog: ClickAt(Centre(menu, 5)); break;
      case Screen::StartDialog:
        Reach(Screen::PuzzleSetBrowser);
        ClickAt(browser_test::Inside(*game, 0));
        break;
      case Screen::InGameMenu:
        PlayPicture(1);
        ASSERT_TRUE(KeysFrame({Key::Escape}));
        break;
      case Screen::LeaveDialog:
        Reach(Screen::InGameMenu);
        ClickAt(Centre(ButtonsOf(game->Views, Screen::InGameMenu), 3));
        break;
      default: FAIL() << "no way to " << int(screen);
    }
    ASSERT_EQ(game->ScreenState, screen);
  }
  // The screens whose hover is a button of their table (the settings screen's rows too).
  static bool HasButtons(Screen screen) {
    switch (screen) {
      case Screen::MainMenu:
      case Screen::HelpScreen:
      case Screen::CreditsScreen:
      case Screen::QuitDialog:
      case Screen::SettingsScreen:
      case Screen::StartDialog:
      case Screen::InGameMenu:
      case Screen::LeaveDialog: return true;
      default: return false;
    }
  }
  const ButtonTable* TableOf(Screen screen) {
    return HasButtons(screen) ? &ButtonsOf(game->Views, screen) : nullptr;
  }
  int* HoverNumberOf(Screen screen) {
    return HasButtons(screen) ? &HoverOf(game->Ui, screen) : nullptr;
  }
  bool OnSomething(Screen screen, Point p) {
    if (const ButtonTable* table = TableOf(screen)) return FirstHit(*table, p.x, p.y) != 0;
    for (const BrowserHitEntry& e : game->Layout.BrowserHitTable)
      if (e.Left < p.x && p.x < e.Right && e.Top < p.y && p.y < e.Bottom) return true;
    return false;
  }
  Point At(Screen screen, Place place) {
    switch (place.kind) {
      case Place::Button: return Centre(*TableOf(screen), place.n);
      case Place::Entry: return browser_test::Inside(*game, place.n);
      case Place::Nowhere: break;
    }
    return {1, game->ScreenHeight / 2};  // left of every panel and of the browser's grid
  }
  // Within one frame: the pointer moves to p as the device reports it, then a press and a
  // release there.
  bool MoveAndClickInOneFrame(Point p) {
    if (game->Settings.GameScreen == 0) {
      const platform::PointerPosition now = platform::Pointer();
      platform::PushMotion(0, 0, p.x - now.x, p.y - now.y);
    } else {
      platform::PushMotion(p.x, p.y, 0, 0);
    }
    platform::PushButton(MouseButton::Left, true, p.x, p.y);
    platform::PushButton(MouseButton::Left, false, p.x, p.y);
    return Frame();
  }
};

TEST_P(QuickClickScenario, ActsOnWhatLiesUnderTheClick) {
  const QuickClick& c = std::get<0>(GetParam());
  Start(std::get<1>(GetParam()));
  Reach(c.screen);
  const Point from = At(c.screen, c.from), to = At(c.screen, c.to);
  ASSERT_EQ(OnSomething(c.screen, from), c.from.kind != Place::Nowhere);
  ASSERT_EQ(OnSomething(c.screen, to), c.to.kind != Place::Nowhere);
  MoveTo(from);
  ASSERT_TRUE(Frame());
  int* hover = HoverNumberOf(c.screen);
  if (hover) {
    ASSERT_EQ(*hover, c.from.n) << "the pointer does not rest where the case says";
  }

  const int soundsBefore = clickSounds();
  MoveAndClickInOneFrame(to);
  EXPECT_EQ(game->ScreenState, c.after);
  EXPECT_EQ(clickSounds() - soundsBefore, c.sounds);
  if (c.also) {
    EXPECT_TRUE(c.also(*game));
  }
  // A screen that stays shows the highlight where the pointer now is: none where a click does
  // nothing (no button, or the hidden row).
  if (hover && c.after == c.screen) {
    EXPECT_EQ(*hover, c.sounds == 0 ? 0 : c.to.n);
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<QuickClick, int>>& info) {
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param) == 0 ? "_Fullscreen" : "_Borderless");
}

INSTANTIATE_TEST_SUITE_P(EveryButtonScreen, QuickClickScenario,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(2, 0)),
                         CaseName);

}  // namespace
