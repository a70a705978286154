// The start dialog (ScreenState StartDialog), opened by a click on a picture with a saved game
// (ClickedSlot): continue that game, start the picture anew, or go back to the browser.
#pragma once

#include "flow/screen_row.h"

// A click acts on the dialog's hover number: 1 Continue, 2 Start a new, 3 Back; 0 does nothing.
// When the picture cannot be read, Continue and Start a new go back to the browser silently
// with the saved game kept. Escape goes back to the browser without a sound.
extern const ScreenRow kStartDialogRow;
