/*
 * Keeps the confetti moving once per step and sends click and Escape through one function, so both
 * ways out behave alike.
 */
#include "screens/completed.h"

#include "assists/assists_keys.h"
#include "flow/screen_flow.h"
#include "puzzle/board_view.h"
#include "puzzle/completion.h"
#include "screens/completed_view.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

// Takes the current screen size on each call, so a resized window is used from the next step on.
void ConfettiStep(Game& game) {
  StepConfetti(game.Confetti, game.Rng, game.ScreenWidth, game.ScreenHeight);
}

void LeaveCompleted(Game& game) { ReturnToMainMenu(game); }
// Adapts LeaveCompleted to the click signature; the position is dropped because any spot will do.
void LeaveCompletedClick(Game& game, int, int) { LeaveCompleted(game); }

}  // namespace

const ScreenRow kCompletedRow = {.Id = Screen::Completed,
                                 .Draw = DrawCompleted,
                                 .Step = ConfettiStep,
                                 .LeftClick = LeaveCompletedClick,
                                 .Keys = ConfirmKeys,
                                 .Escape = LeaveCompleted,
                                 .Assists = AssistsShown::Completed,
                                 .Music = kCompleteMusic};
