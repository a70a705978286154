/*
 * Opens the other screens from the five menu buttons, and uses the time the menu is showing to
 * decode thumbnails for the browser. Clicks act on the menu's hover number, while Escape bypasses
 * the buttons and the quit dialog.
 */
#include "screens/main_menu.h"

#include "assists/assists_keys.h"
#include "flow/screen_flow.h"
#include "screens/browser.h"
#include "screens/main_menu_view.h"
#include "screens/settings_screen.h"
#include "screens/thumbnail_cache.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

constexpr int kMenuStart = 1, kMenuSettings = 2, kMenuHelp = 3, kMenuCredits = 4, kMenuQuit = 5;

void MainMenuClick(Game& game, int, int) {
  // The reference is tied to the main menu's own hover, so the reset at the end still reaches it
  // after EnterScreen has changed the screen. The switch works on the copy in button.
  int& hover = HoverOf(game.Ui, Screen::MainMenu);
  const int button = hover;
  if (button < kMenuStart || button > kMenuQuit) return;
  PlayClickSound(game);
  switch (button) {
    case kMenuStart:
      // The icons are reset before entry so that the browser does not open with one still lit from
      // the last visit.
      BrowserResetIcons(game);
      EnterScreen(game, Screen::PuzzleSetBrowser);
      break;
    case kMenuSettings: OpenSettingsScreen(game); break;
    case kMenuHelp: EnterScreen(game, Screen::HelpScreen); break;
    case kMenuCredits: EnterScreen(game, Screen::CreditsScreen); break;
    case kMenuQuit: EnterScreen(game, Screen::QuitDialog); break;
  }
  hover = 0;  // no redraw: the screen left has its highlight cleared on return
}

void RequestQuit(Game& game) { game.QuitRequested = true; }

// Runs as the row's step, so the work advances while the menu waits for input.
void MainMenuStep(Game& game) { DecodeShownSetAhead(game, game.DrawState.Thumbnails); }

}  // namespace

const ScreenRow kMainMenuRow = {.Id = Screen::MainMenu,
                                .Build = BuildMainMenuView,
                                .Draw = DrawMainMenu,
                                .Step = MainMenuStep,
                                .ButtonHover = true,
                                .LeftClick = MainMenuClick,
                                .Keys = ButtonScreenKeys,
                                .Escape = RequestQuit,
                                .Music = kMenuMusic};
