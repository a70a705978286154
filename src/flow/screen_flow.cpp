/*
 * Turns mouse, wheel and Escape input into actions chosen by ScreenState, so the screen set by one
 * event decides what the next one means. Polled input enters through PolledMouse, which refreshes
 * the hover, reduces held buttons to single clicks in LatchPresses and then calls the click
 * functions. On the button screens a click acts on the stored hover number, not on the
 * coordinates, so UpdateHover has to run before that number is tested. Returning to a menu clears
 * its hover and redraws it at 0 before ScreenState changes, which keeps an old highlight from
 * showing.
 */
#include "flow/screen_flow.h"

#include "assists/assists.h"
#include "flow/board_input.h"
#include "flow/browser.h"
#include "flow/settings_screen.h"
#include "flow/start_dialog.h"
#include "shell/game.h"
#include "shell/sound_effects.h"

namespace {

// Expects a button already checked to be 1 to 5; another value falls through the switch and
// changes nothing. Help, Credits and Quit have their hover zeroed and their view redrawn before
// ScreenState names them, since the hover left by the last visit would otherwise still be lit.
void MainMenuButton(Game& game, int button) {
  switch (button) {
    case 1:
      BrowserResetIcons(game);
      game.ScreenState = Screen::PuzzleSetBrowser;
      break;
    case 2:
      OpenSettingsScreen(game);
      game.ScreenState = Screen::SettingsScreen;
      break;
    case 3:
      game.HelpBackHover = 0;
      RedrawHelp(game, 0);
      game.ScreenState = Screen::HelpScreen;
      break;
    case 4:
      game.CreditsBackHover = 0;
      RedrawCredits(game, 0);
      game.ScreenState = Screen::CreditsScreen;
      break;
    case 5:
      game.QuitHover = 0;
      RedrawQuitDialog(game, 0);
      game.ScreenState = Screen::QuitDialog;
      break;
  }
}

void InGameMenuButton(Game& game, int button) {
  switch (button) {
    case 1:
      game.InGameHover = 0;
      RedrawInGameMenu(game, 0);
      game.ScreenState = Screen::Playing;
      break;
    // Restart sets no ScreenState here, unlike its neighbours: RestartPicture is left to settle
    // the screen. Both hovers are zeroed without a redraw because neither dialog is being opened.
    case 2:
      game.InGameHover = 0;
      game.LeaveHover = 0;
      RestartPicture(game);
      break;
    case 3:
      game.LeaveHover = 0;
      RedrawLeaveDialog(game, 0);
      game.ScreenState = Screen::LeaveDialog;
      break;
  }
}

// Yes saves while ScreenState is still LeaveDialog, and only then moves to the main menu; No
// touches nothing but the in-game menu's hover, view and screen.
void LeaveDialogButton(Game& game, int button) {
  if (button == 1) {
    SaveAndLeavePuzzle(game);
    ReturnToMainMenu(game);
  } else if (button == 2) {
    ReturnToInGameMenu(game);
  }
}

void LeaveCompletedToMenu(Game& game) {
  LeaveCompletedPicture(game);
  ReturnToMainMenu(game);
}


}  // namespace

// Gives UpdateHover what it needs to treat the plain button screens alike: the hit table, the
// hover number to update and the redraw to call. The pointers lead into game itself, so writing
// through Hover changes the live state.
HoverScreen HoverScreenOf(Game& game) {
  switch (game.ScreenState) {
    case Screen::MainMenu: return {&game.Views.MainMenu, &game.MenuHover, RedrawMainMenu};
    case Screen::QuitDialog: return {&game.Views.Quit, &game.QuitHover, RedrawQuitDialog};
    case Screen::StartDialog: return {&game.Views.Start, &game.StartHover, RedrawStartDialog};
    case Screen::InGameMenu: return {&game.Views.InGame, &game.InGameHover, RedrawInGameMenu};
    case Screen::LeaveDialog: return {&game.Views.Leave, &game.LeaveHover, RedrawLeaveDialog};
    case Screen::HelpScreen: return {&game.Views.Help, &game.HelpBackHover, RedrawHelp};
    case Screen::CreditsScreen:
      return {&game.Views.Credits, &game.CreditsBackHover, RedrawCredits};
    // The empty result means no button table. UpdateHover tests Table before using the other two
    // members, so a screen without buttons needs no case here.
    default: return {};
  }
}

// The counter moves only when Sounds is 1, so a click made with sounds off is not counted.
void PlayClickSound(Game& game) {
  if (game.Settings.Sounds != 1) return;
  ++game.ClickSoundsPlayed;
  PlayEffect(game, kClickSound);
}

void ReturnToMainMenu(Game& game) {
  game.MenuHover = 0;
  RedrawMainMenu(game, 0);
  game.ScreenState = Screen::MainMenu;
}

void ReturnToInGameMenu(Game& game) {
  game.InGameHover = 0;
  RedrawInGameMenu(game, 0);
  game.ScreenState = Screen::InGameMenu;
}

// Dispatches on the screen as it was when the click arrived, and each case returns, so one click
// never acts on two screens. The button screens test the hover range before the sound, which keeps
// a click beside the buttons silent.
void LeftClick(Game& game, int x, int y) {
  // A pointer may move and click within one frame (a tap, a flick): the click acts on what
  // lies under its own position, not where the last frame left the pointer.
  UpdateHover(game, x, y);
  switch (game.ScreenState) {
    case Screen::MainMenu:
      if (game.MenuHover < 1 || game.MenuHover > 5) return;
      PlayClickSound(game);
      MainMenuButton(game, game.MenuHover);
      game.MenuHover = 0;  // no redraw: the screen left has its highlight cleared on return
      return;
    case Screen::PuzzleSetBrowser:
      BrowserLeftClick(game, x, y);
      return;
    case Screen::HelpScreen:
      if (game.HelpBackHover != 1) return;
      PlayClickSound(game);
      ReturnToMainMenu(game);
      return;
    case Screen::CreditsScreen:
      if (game.CreditsBackHover != 1) return;
      PlayClickSound(game);
      ReturnToMainMenu(game);
      return;
    case Screen::SettingsScreen:
      if (game.SettingsRow < 1 || game.SettingsRow > 7) return;
      PlayClickSound(game);
      SettingsRowClicked(game, game.SettingsRow);
      return;
    case Screen::QuitDialog:
      if (game.QuitHover == 1) {
        PlayClickSound(game);
        // Quitting only raises a flag; ScreenState stays QuitDialog and this function returns
        // normally.
        game.QuitRequested = true;
      } else if (game.QuitHover == 2) {
        PlayClickSound(game);
        ReturnToMainMenu(game);
      }
      return;
    case Screen::StartDialog:
      StartDialogLeftClick(game);  // its own sound: the picture is read first
      return;
    case Screen::Playing:
      PlayingLeftClick(game, x, y);
      return;
    case Screen::InGameMenu:
      if (game.InGameHover < 1 || game.InGameHover > 3) return;
      PlayClickSound(game);
      InGameMenuButton(game, game.InGameHover);
      return;
    case Screen::LeaveDialog:
      if (game.LeaveHover < 1 || game.LeaveHover > 2) return;
      PlayClickSound(game);
      LeaveDialogButton(game, game.LeaveHover);
      return;
    case Screen::Completed:
      // No hover test and no click sound: the whole screen counts as the button.
      LeaveCompletedToMenu(game);
      return;
    case Screen::PicturePreview:
      // The click is used up by closing the preview, so it picks no tile on the board that comes
      // back.
      game.ScreenState = Screen::Playing;
      return;
    case Screen::Splash:
    case Screen::SplashSlide:
    case Screen::BoardBuildIn:
      return;
  }
}

// Toggles between board and preview. The else matters: with two separate tests the first change
// would be undone at once by the second.
void MiddleClick(Game& game) {
  if (game.ScreenState == Screen::Playing)
    game.ScreenState = Screen::PicturePreview;
  else if (game.ScreenState == Screen::PicturePreview)
    game.ScreenState = Screen::Playing;
}

void RightClick(Game& game) {
  if (game.ScreenState == Screen::Playing) PlayingRightClick(game);
}

// A delta of 0 is dropped here, so BrowserWheel is called only with a real direction.
void WheelTurn(Game& game, int delta) {
  if (game.ScreenState == Screen::PuzzleSetBrowser && delta != 0) BrowserWheel(game, delta);
}

// Steps back one level: from the board to the in-game menu, and from that menu to the board again,
// so repeated presses alternate between the two. The main menu has no level above it and asks to
// quit without the dialog.
void EscapeReleased(Game& game) {
  switch (game.ScreenState) {
    case Screen::MainMenu:
      game.QuitRequested = true;
      return;
    case Screen::PuzzleSetBrowser:
    case Screen::HelpScreen:
    case Screen::CreditsScreen:
    case Screen::SettingsScreen:  // the edited copy is dropped: it is refilled on the way in
    case Screen::QuitDialog:
      ReturnToMainMenu(game);
      return;
    case Screen::StartDialog:
      StartDialogEscape(game);
      return;
    case Screen::Playing:
    case Screen::LeaveDialog:
      ReturnToInGameMenu(game);
      return;
    case Screen::InGameMenu:
      game.InGameHover = 0;
      RedrawInGameMenu(game, 0);
      game.ScreenState = Screen::Playing;
      return;
    case Screen::PicturePreview:
      game.ScreenState = Screen::Playing;
      return;
    case Screen::Completed:
      LeaveCompletedToMenu(game);
      return;
    case Screen::Splash:
    case Screen::SplashSlide:
    case Screen::BoardBuildIn:
      return;
  }
}

void UpdateHover(Game& game, int x, int y) {
  // When this holds, the hover stays as it is, so a LeftClick that called this function acts on
  // the entry already highlighted, even if the pointer lies elsewhere.
  if (HoverHeldByKeys(game, x, y)) return;
  if (game.ScreenState == Screen::PuzzleSetBrowser) {
    BrowserUpdateHover(game, x, y);
    return;
  }
  if (game.ScreenState == Screen::SettingsScreen) {
    SettingsUpdateHover(game, x, y);
    return;
  }
  HoverScreen screen = HoverScreenOf(game);
  if (!screen.Table) return;
  int hit = FirstHit(*screen.Table, x, y);
  // The view is redrawn only when the number changes, so a pointer resting on one button costs a
  // hit test a frame and no drawing.
  if (hit != *screen.Hover) {
    *screen.Hover = hit;
    screen.Redraw(game, hit);
  }
}

// Turns button levels into single clicks. A true latch means the button has been seen up since its
// last click. Starting from a true latch, the levels up, down, down, up, down give a click on the
// third-to-last-but-one reading and on the final one only, that is on readings 2 and 5. A latch
// that is false while the button is held gives no click until the button is released.
PolledClicks LatchPresses(Game& game, const bool down[3]) {
  bool clicked[3] = {};
  for (int button = 0; button < 3; ++button) {
    if (!down[button]) {
      game.PressLatch[button] = true;
    } else if (game.PressLatch[button]) {
      game.PressLatch[button] = false;
      clicked[button] = true;
    }
  }
  return PolledClicks{clicked[0], clicked[1], clicked[2]};
}

// Clicks are handled in the order left, middle, right, and each sees the screen the one before it
// left. Left and middle together on the preview go to Playing and straight back to PicturePreview.
void PolledMouse(Game& game, int x, int y, const bool down[3]) {
  UpdateHover(game, x, y);
  const PolledClicks clicks = LatchPresses(game, down);
  if (clicks.left) LeftClick(game, x, y);
  if (clicks.middle) MiddleClick(game);
  if (clicks.right) RightClick(game);
}
