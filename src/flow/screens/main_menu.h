// The main menu: 1 Start (the browser), 2 Settings, 3 Help, 4 Credits, 5 Quit (its dialog);
// Escape quits at once.
#pragma once

#include "flow/screen_row.h"

extern const ScreenRow kMainMenuRow;
