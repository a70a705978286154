// The game's own pointer, drawn over every screen from the main menu on in fullscreen.
#pragma once

struct Game;

// PointerSprite at (x, y).
void DrawPointer(const Game& game, int x, int y);
