// The quit dialog over the main menu: 1 Yes ends the game, 2 No and Escape go back to the menu.
#pragma once

#include "flow/screen_row.h"

extern const ScreenRow kQuitDialogRow;
