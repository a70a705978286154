// What the screen flow asks of the running puzzle (ScreenStates BoardBuildIn to
// PicturePreview): picking, the in-game menu's actions, leaving and the completed picture.
#pragma once

struct Game;

// Left click in Playing: tile picking.
void PlayingLeftClick(Game& game, int x, int y);
// Right click in Playing: a single pick is cancelled.
void PlayingRightClick(Game& game);
// In-game menu Restart: the current picture started again in mode "restart", ScreenState Playing.
void RestartPicture(Game& game);
// Leave dialog Yes: the board saved into the set's progress and the menu music started.
void SaveAndLeavePuzzle(Game& game);
// Leaving Completed: back to the menu music.
void LeaveCompletedPicture(Game& game);
