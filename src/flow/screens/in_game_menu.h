// The running puzzle's side of the in-game menu and the leave dialog: the grid toggle, Restart
// and the board saved when the player leaves. Which screen follows is the table's
// (flow/screen_flow.cpp).
#pragma once

struct Game;

// The G key: the grid shown or hidden, in Playing only.
void ToggleGrid(Game& game);
// CurrentPicture cut anew, from its saved game when it has one, else a new shuffle; the music
// goes on; straight to Playing with the grid off and the in-game hovers cleared. When the
// picture can no longer be read the board stays as it was and play resumes.
void RestartCurrentPicture(Game& game);
// The leave dialog's Yes: the board's arrangement kept as the picture's saved game (in memory;
// written at exit). The caller then returns to the main menu, which brings the menu music.
void SaveAndLeave(Game& game);
