/*
 * An arrow key places, reveals or moves the cursor, never two of these at once.
 */
#include "assists/board_cursor.h"

#include <algorithm>

void CursorArrow(BoardCursor& cursor, int dx, int dy) {
  if (!cursor.Placed) {
    cursor = BoardCursor{true, true, CellPos{0, 0}};
    return;
  }
  // The revealing key's dx and dy are dropped.
  if (!cursor.Shown) {
    cursor.Shown = true;
    return;
  }
  cursor.At.x = std::clamp(cursor.At.x + dx, 0, kBoardColumns - 1);
  cursor.At.y = std::clamp(cursor.At.y + dy, 0, kBoardRows - 1);
}
