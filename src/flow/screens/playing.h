// The board in play (ScreenState Playing): picks and swaps by the mouse and by the keys'
// cursor, undo and redo, hints, the preview by the middle button or H, the grid by G, and the
// in-game menu by Escape or a controller's Start.
#pragma once

#include "flow/screen_row.h"

struct Game;

extern const ScreenRow kPlayingRow;

// The left click picks or unpicks a cell, the right click unpicks a single pick.
void BoardClick(Game& game, int x, int y);
void BoardRightClick(Game& game);
// Each frame: a complete pair exchanged with SwapSound, and the picture completed when all 144
// cells show their own tile or one that looks the same.
void CommitSwap(Game& game);
