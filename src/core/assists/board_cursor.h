// The keyboard's cursor over the board: placed on the top-left cell by the first arrow key of
// a picture, moved one cell per arrow key after that and stopped at the edges; hidden by the
// mouse and shown again, where it was, by the next arrow key.
#pragma once

#include "puzzle/board.h"

struct BoardCursor {
  bool Placed = false;
  bool Shown = false;
  CellPos At;
};

// An arrow key: dx, dy each -1, 0 or 1.
void CursorArrow(BoardCursor& cursor, int dx, int dy);
