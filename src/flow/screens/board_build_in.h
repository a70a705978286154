// The build-in (ScreenState BoardBuildIn): the board's cells revealed one a frame, then the
// preview with the grid. No input acts on it.
#pragma once

#include "flow/screen_row.h"

struct Game;

extern const ScreenRow kBoardBuildInRow;

// One frame of BoardBuildIn: a cell revealed; the preview with the grid once all are shown.
void AdvanceBuildIn(Game& game);
