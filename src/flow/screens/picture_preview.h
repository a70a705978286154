// The whole picture shown in place of the board (after the build-in, or by the middle button
// and H from the board): a click anywhere, the middle button, H, Enter, Space and Escape go
// back to the board.
#pragma once

#include "flow/screen_row.h"

extern const ScreenRow kPicturePreviewRow;
