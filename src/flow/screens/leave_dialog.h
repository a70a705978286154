// The leave dialog over the game: 1 Yes keeps the board as the picture's saved game and goes to
// the main menu, 2 No and Escape go back to the in-game menu.
#pragma once

#include "flow/screen_row.h"

extern const ScreenRow kLeaveDialogRow;
