/*
 * Maps the menu's three buttons to resuming, restarting or opening the leave dialog, and holds the
 * restart and save steps that work on the running puzzle. Clicks read the hover number, and the
 * chosen action decides the next screen.
 */
#include "screens/in_game_menu.h"

#include "assists/assists_keys.h"
#include "assists/assists_play.h"
#include "flow/screen_flow.h"
#include "puzzle/board.h"
#include "puzzle/board_view.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_play.h"
#include "screens/in_game_menu_view.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

constexpr int kInGameResume = 1, kInGameRestart = 2, kInGameQuit = 3;

void ResumePlay(Game& game) {
  ClearHoverOf(game, Screen::InGameMenu);
  EnterScreen(game, Screen::Playing);
}

void InGameMenuClick(Game& game, int, int) {
  const int button = HoverOf(game.Ui, Screen::InGameMenu);
  // A hover of 0, with no button lit, stops here before the click sound.
  if (button < kInGameResume || button > kInGameQuit) return;
  PlayClickSound(game);
  switch (button) {
    case kInGameResume: ResumePlay(game); break;
    case kInGameRestart: RestartCurrentPicture(game); break;
    case kInGameQuit: EnterScreen(game, Screen::LeaveDialog); break;
  }
}

}  // namespace

void RestartCurrentPicture(Game& game) {
  HoverOf(game.Ui, Screen::InGameMenu) = 0;
  HoverOf(game.Ui, Screen::LeaveDialog) = 0;
  // On success StartPicture has already chosen the screen. On failure it has changed nothing, so
  // Playing must be entered here or the player would remain in the menu.
  if (!StartPicture(game, game.Puzzle.CurrentPicture, StartMode::Restart)) {
    EnterScreen(game, Screen::Playing);
  }
}

void SaveAndLeave(Game& game) {
  // Without a current set there is nowhere to record the board, yet the assists are still told
  // that the picture was left.
  if (PuzzleSet* set = CurrentSet(game.PuzzleSetList)) {
    RecordLeftPuzzle(*set, game.Puzzle.CurrentPicture, BoardArrangement(game.Puzzle.Board));
  }
  AssistsPictureLeft(game);
}

const ScreenRow kInGameMenuRow = {.Id = Screen::InGameMenu,
                                  .Build = BuildInGameMenuView,
                                  .Draw = DrawInGameMenu,
                                  .ButtonHover = true,
                                  .LeftClick = InGameMenuClick,
                                  .Keys = ButtonScreenKeys,
                                  .Escape = ResumePlay,
                                  .Music = kGameMusic};
