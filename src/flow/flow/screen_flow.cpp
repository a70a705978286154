#include "flow/screen_flow.h"

#include <iterator>

#include "assets/assets.h"
#include "assists/assists_play.h"
#include "flow/browser.h"
#include "flow/screen_table.h"
#include "flow/settings_screen.h"
#include "flow/start_dialog.h"
#include "puzzle/board_view.h"
#include "puzzle/in_game_menu.h"
#include "puzzle/puzzle_play.h"
#include "screens/browser_view.h"
#include "screens/build_in_view.h"
#include "screens/completed_view.h"
#include "screens/credits_view.h"
#include "screens/help_view.h"
#include "screens/in_game_menu_view.h"
#include "screens/leave_dialog_view.h"
#include "screens/main_menu_view.h"
#include "screens/picture_preview_view.h"
#include "screens/quit_dialog_view.h"
#include "screens/settings_view.h"
#include "screens/splash_view.h"
#include "screens/start_dialog_view.h"
#include "screens/thumbnail_cache.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/settings_rows.h"
#include "shell/sound_effects.h"

namespace {

constexpr int kSplashStillFrames = 100;  // shown still while IntroFrames has not exceeded this
constexpr int kSplashSlideFrames = 25;

// --- the intro -----------------------------------------------------------------------------

void SplashStep(Game& game) {
  if (++game.Ui.IntroFrames > kSplashStillFrames) {
    EnterScreen(game, Screen::SplashSlide);
    game.Ui.IntroFrames = 0;
  }
}

void SplashSlideStep(Game& game) {
  if (++game.Ui.IntroFrames < kSplashSlideFrames) {
    game.Ui.SplashOffset += game.Ui.SplashStep;
    return;
  }
  game.Ui.IntroFrames = 0;
  EnterScreen(game, Screen::MainMenu);
  SetAssetSprite(game, SplashSprite, nullptr);  // the intro is over
}

// --- the menus and dialogs -----------------------------------------------------------------

constexpr int kMenuStart = 1, kMenuSettings = 2, kMenuHelp = 3, kMenuCredits = 4, kMenuQuit = 5;

void MainMenuClick(Game& game, int, int) {
  const int button = game.Ui.MenuHover;
  if (button < kMenuStart || button > kMenuQuit) return;
  PlayClickSound(game);
  switch (button) {
    case kMenuStart:
      BrowserResetIcons(game);
      EnterScreen(game, Screen::PuzzleSetBrowser);
      break;
    case kMenuSettings: OpenSettingsScreen(game); break;
    case kMenuHelp: EnterScreen(game, Screen::HelpScreen); break;
    case kMenuCredits: EnterScreen(game, Screen::CreditsScreen); break;
    case kMenuQuit: EnterScreen(game, Screen::QuitDialog); break;
  }
  game.Ui.MenuHover = 0;  // no redraw: the screen left has its highlight cleared on return
}

// The menu's frames decode the shown set's thumbnails ahead of the browser.
void MainMenuStep(Game& game) { DecodeShownSetAhead(game, game.DrawState.Thumbnails); }

void RequestQuit(Game& game) { game.QuitRequested = true; }

// Help and credits: their one button, Back.
void BackButtonClick(Game& game, int InterfaceState::*hover) {
  if (game.Ui.*hover != 1) return;
  PlayClickSound(game);
  ReturnToMainMenu(game);
}
void HelpClick(Game& game, int, int) { BackButtonClick(game, &InterfaceState::HelpBackHover); }
void CreditsClick(Game& game, int, int) { BackButtonClick(game, &InterfaceState::CreditsBackHover); }

void SettingsClick(Game& game, int, int) {
  if (!IsSettingsEntry(game.Ui.SettingsRow)) return;
  PlayClickSound(game);
  SettingsRowClicked(game, game.Ui.SettingsRow);
}

void ClearSettingsHover(Game& game) {
  game.Ui.SettingsRow = 0;
  ShowSettings(game, 0);
}

constexpr int kQuitYes = 1, kQuitNo = 2;

void QuitClick(Game& game, int, int) {
  if (game.Ui.QuitHover == kQuitYes) {
    PlayClickSound(game);
    game.QuitRequested = true;
  } else if (game.Ui.QuitHover == kQuitNo) {
    PlayClickSound(game);
    ReturnToMainMenu(game);
  }
}

// Its own sound: the picture is read first.
void StartDialogClick(Game& game, int, int) { StartDialogLeftClick(game); }

// --- the running puzzle --------------------------------------------------------------------

void BackToBoard(Game& game) { EnterScreen(game, Screen::Playing); }
void BackToBoardClick(Game& game, int, int) { BackToBoard(game); }

void ResumePlay(Game& game) {
  ClearHoverOf(game, Screen::InGameMenu);
  EnterScreen(game, Screen::Playing);
}

constexpr int kInGameResume = 1, kInGameRestart = 2, kInGameQuit = 3;

void InGameMenuClick(Game& game, int, int) {
  const int button = game.Ui.InGameHover;
  if (button < kInGameResume || button > kInGameQuit) return;
  PlayClickSound(game);
  switch (button) {
    case kInGameResume: ResumePlay(game); break;
    case kInGameRestart: RestartCurrentPicture(game); break;
    case kInGameQuit: EnterScreen(game, Screen::LeaveDialog); break;
  }
}

constexpr int kLeaveYes = 1, kLeaveNo = 2;

void LeaveDialogClick(Game& game, int, int) {
  const int button = game.Ui.LeaveHover;
  if (button != kLeaveYes && button != kLeaveNo) return;
  PlayClickSound(game);
  if (button == kLeaveYes) {
    SaveAndLeave(game);
    ReturnToMainMenu(game);
  } else {
    ReturnToInGameMenu(game);
  }
}

void LeaveCompleted(Game& game) { ReturnToMainMenu(game); }
void LeaveCompletedClick(Game& game, int, int) { LeaveCompleted(game); }

void BoardLeftClick(Game& game, int x, int y) { BoardClick(game, x, y); }

// --- the table -----------------------------------------------------------------------------

constexpr ScreenRow kScreens[] = {
    // Splash
    {.Draw = DrawSplash, .Step = SplashStep, .Music = kMenuMusic},
    // SplashSlide
    {.Draw = DrawSplashSlide, .Step = SplashSlideStep, .Music = kMenuMusic},
    // MainMenu
    {.Draw = DrawMainMenu,
     .Step = MainMenuStep,
     .Buttons = {&Views::MainMenu, &InterfaceState::MenuHover},
     .LeftClick = MainMenuClick,
     .Escape = RequestQuit,
     .Music = kMenuMusic},
    // PuzzleSetBrowser
    {.Draw = DrawBrowser,
     .Hover = BrowserUpdateHover,
     .LeftClick = BrowserLeftClick,
     .Escape = ReturnToMainMenu,
     .Music = kMenuMusic},
    // HelpScreen
    {.Draw = DrawHelpScreen,
     .Buttons = {&Views::Help, &InterfaceState::HelpBackHover},
     .LeftClick = HelpClick,
     .Escape = ReturnToMainMenu,
     .Music = kMenuMusic},
    // CreditsScreen
    {.Draw = DrawCreditsScreen,
     .Buttons = {&Views::Credits, &InterfaceState::CreditsBackHover},
     .LeftClick = CreditsClick,
     .Escape = ReturnToMainMenu,
     .Music = kMenuMusic},
    // SettingsScreen: Escape drops the edited copy, refilled on the way in.
    {.Draw = DrawSettingsScreen,
     .Hover = SettingsUpdateHover,
     .ClearHover = ClearSettingsHover,
     .LeftClick = SettingsClick,
     .Escape = ReturnToMainMenu,
     .Music = kMenuMusic},
    // QuitDialog
    {.Draw = DrawQuitDialog,
     .Buttons = {&Views::Quit, &InterfaceState::QuitHover},
     .LeftClick = QuitClick,
     .Escape = ReturnToMainMenu,
     .Music = kMenuMusic},
    // StartDialog
    {.Draw = DrawStartDialog,
     .Buttons = {&Views::Start, &InterfaceState::StartHover},
     .LeftClick = StartDialogClick,
     .Escape = StartDialogEscape,
     .Music = kMenuMusic},
    // BoardBuildIn
    {.Draw = DrawBoardBuildIn, .Step = AdvanceBuildIn, .Music = kGameMusic},
    // Playing
    {.Draw = DrawBoard,
     .Step = CommitSwap,
     .LeftClick = BoardLeftClick,
     .Escape = ReturnToInGameMenu,
     .Music = kGameMusic},
    // InGameMenu
    {.Draw = DrawInGameMenu,
     .Buttons = {&Views::InGame, &InterfaceState::InGameHover},
     .LeftClick = InGameMenuClick,
     .Escape = ResumePlay,
     .Music = kGameMusic},
    // LeaveDialog
    {.Draw = DrawLeaveDialog,
     .Buttons = {&Views::Leave, &InterfaceState::LeaveHover},
     .LeftClick = LeaveDialogClick,
     .Escape = ReturnToInGameMenu,
     .Music = kGameMusic},
    // Completed
    {.Draw = DrawCompleted,
     .Step = ConfettiStep,
     .LeftClick = LeaveCompletedClick,
     .Escape = LeaveCompleted,
     .Music = kCompleteMusic},
    // PicturePreview
    {.Draw = DrawPicturePreview,
     .LeftClick = BackToBoardClick,
     .Escape = BackToBoard,
     .Music = kGameMusic},
};
static_assert(std::size(kScreens) == kScreenCount);

}  // namespace

const ScreenRow& RowOf(Screen screen) { return kScreens[int(screen)]; }

void ClearHoverOf(Game& game, Screen screen) {
  const ScreenRow& row = RowOf(screen);
  if (row.ClearHover) row.ClearHover(game);
  if (!row.Buttons.Table) return;
  game.Ui.*row.Buttons.Hover = 0;
  HighlightButton(game.Views.*row.Buttons.Table, 0);
}

void EnterScreen(Game& game, Screen screen) {
  ClearHoverOf(game, screen);
  const int left = RowOf(game.ScreenState).Music, entered = RowOf(screen).Music;
  if (entered != left) {
    if (MusicPlaying(game, left)) StopMusic(game, left);
    if (game.Settings.Music != 0) StartMusic(game, entered);
  }
  game.ScreenState = screen;
}

void DrawScreen(const Game& game, DrawState& draw) { RowOf(game.ScreenState).Draw(game, draw); }

void StepScreen(Game& game) {
  game.Puzzle.Replaced = {};
  if (const auto step = RowOf(game.ScreenState).Step) step(game);
}

void PlayClickSound(Game& game) {
  if (game.Settings.Sounds != 1) return;
  PlayEffect(game, kClickSound);
}

void ReturnToMainMenu(Game& game) { EnterScreen(game, Screen::MainMenu); }

void ReturnToInGameMenu(Game& game) { EnterScreen(game, Screen::InGameMenu); }

void LeftClick(Game& game, int x, int y) {
  // A pointer may move and click within one frame (a tap, a flick): the click acts on what
  // lies under its own position, not where the last frame left the pointer.
  UpdateHover(game, x, y);
  if (const auto click = RowOf(game.ScreenState).LeftClick) click(game, x, y);
}

void MiddleClick(Game& game) {
  if (game.ScreenState == Screen::Playing)
    EnterScreen(game, Screen::PicturePreview);
  else if (game.ScreenState == Screen::PicturePreview)
    EnterScreen(game, Screen::Playing);
}

void RightClick(Game& game) {
  if (game.ScreenState == Screen::Playing) BoardRightClick(game);
}

void WheelTurn(Game& game, int delta) {
  if (game.ScreenState == Screen::PuzzleSetBrowser && delta != 0) BrowserWheel(game, delta);
}

void EscapeReleased(Game& game) {
  if (const auto escape = RowOf(game.ScreenState).Escape) escape(game);
}

void UpdateHover(Game& game, int x, int y) {
  if (HoverHeldByKeys(game, x, y)) return;
  const ScreenRow& row = RowOf(game.ScreenState);
  if (row.Hover) {
    row.Hover(game, x, y);
    return;
  }
  if (!row.Buttons.Table) return;
  ButtonTable& table = game.Views.*row.Buttons.Table;
  int& hover = game.Ui.*row.Buttons.Hover;
  const int hit = FirstHit(table, x, y);
  if (hit != hover) {
    hover = hit;
    HighlightButton(table, hit);
  }
}

PolledClicks LatchPresses(FrameInput& input, const bool down[3]) {
  bool clicked[3] = {};
  for (int button = 0; button < 3; ++button) {
    if (!down[button]) {
      input.PressLatch[button] = true;
    } else if (input.PressLatch[button]) {
      input.PressLatch[button] = false;
      clicked[button] = true;
    }
  }
  return PolledClicks{clicked[0], clicked[1], clicked[2]};
}

void PolledMouse(Game& game, int x, int y, const bool down[3]) {
  UpdateHover(game, x, y);
  const PolledClicks clicks = LatchPresses(game.Input, down);
  if (clicks.left) LeftClick(game, x, y);
  if (clicks.middle) MiddleClick(game);
  if (clicks.right) RightClick(game);
}
