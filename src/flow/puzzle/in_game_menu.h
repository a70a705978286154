// The running puzzle's side of the in-game menu, the leave dialog and the picture preview: the
// grid toggle, Restart, the board saved when the player leaves, and the overlays drawn over
// the board in states 11, 12 and 14. The transitions between the states (Resume, Quit, No,
// Escape, H and the middle button) are the screen flow's (flow/screen_flow.cpp).
//
// For the flow code:
//   G key                         ToggleGrid(game)                  (acts only in Playing)
//   H key                         MiddleClick(game), the same as the middle button
//   in-game menu 2, Restart       RestartCurrentPicture(game)       (hover numbers cleared)
//   leave dialog 1, Yes           SaveAndLeave(game), then back to the main menu
//   draw phase 14 / 11 / 12       DrawPicturePreview / DrawInGameMenu / DrawLeaveDialog
#pragma once

struct Game;

void ToggleGrid(Game& game);
// CurrentPicture cut anew, from its saved game when it has one, else a new shuffle; the music
// goes on; straight to Playing with the grid off. When the picture can no longer be read the
// board stays as it was and play resumes.
void RestartCurrentPicture(Game& game);
// The board's arrangement kept as the picture's saved game (in memory; written at exit) and
// the game music replaced by the menu music when Music is on.
void SaveAndLeave(Game& game);
