#include "flow/board_input.h"

#include "shell/game.h"

// Still to come with the board: each body below forwards to the running puzzle's operation.

void PlayingLeftClick(Game& game, int x, int y) {}
void PlayingRightClick(Game& game) {}
// Until the board restarts pictures, Restart returns to the board as it is.
void RestartPicture(Game& game) { game.ScreenState = Screen::Playing; }
void SaveAndLeavePuzzle(Game& game) {}
void LeaveCompletedPicture(Game& game) {}
void DrawPlayBoard(Game& game) {}
void DrawPreviewPicture(Game& game) {}
void DrawCompletedPicture(Game& game) {}
