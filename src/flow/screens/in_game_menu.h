// The in-game menu (ScreenState InGameMenu): 1 Resume and Escape back to the board, 2 Restart,
// 3 Quit (the leave dialog); and the running puzzle's side of it and of the leave dialog:
// Restart and the board saved when the player leaves.
#pragma once

#include "flow/screen_row.h"

struct Game;

extern const ScreenRow kInGameMenuRow;

// CurrentPicture cut anew, from its saved game when it has one, else a new shuffle; the music
// goes on; straight to Playing with the grid off and the in-game hovers cleared. When the
// picture can no longer be read the board stays as it was and play resumes.
void RestartCurrentPicture(Game& game);
// The leave dialog's Yes: the board's arrangement kept as the picture's saved game (in memory;
// written at exit). The caller then returns to the main menu, which brings the menu music.
void SaveAndLeave(Game& game);
