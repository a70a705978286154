// What drawing fills as it draws: caches of sprites made from the game's state, none of that
// state itself. A draw function reads the game through `const Game&` and writes only here.
#pragma once

#include "assists/assists.h"
#include "screens/thumbnail_cache.h"

struct DrawState {
  // The shown set's thumbnails and title bar, and those of a few sets around it.
  ThumbnailCache Thumbnails;
  // The assists' marks, the browser's slot frame and the info line.
  AssistMarks Marks;
  // Read by drawing, not filled: what the assists show over the current screen's board, set
  // from its row by DrawScreen before each draw.
  AssistsShown ShownAssists = AssistsShown::None;
};
