#include "flow/board_input.h"

#include "puzzle/board.h"
#include "puzzle/completion.h"
#include "puzzle/in_game_menu.h"
#include "puzzle/puzzle_start.h"
#include "shell/game.h"

// The screen flow routes the board states here; each forwards to the running puzzle.

void PlayingLeftClick(Game& game, int x, int y) { BoardClick(game, x, y); }
void PlayingRightClick(Game& game) { BoardRightClick(game); }
void RestartPicture(Game& game) { RestartCurrentPicture(game); }
void SaveAndLeavePuzzle(Game& game) { SaveAndLeave(game); }
void LeaveCompletedPicture(Game& game) { EndCelebration(game); }
