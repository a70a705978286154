// The board's view: the running picture's tiles and where they lie, and the board drawn, as
// it is played and under the screens over it (screens/*_view.h).
#pragma once

#include <vector>

#include "platform/sprite.h"
#include "puzzle/board.h"
#include "puzzle/tile_sprites.h"

struct ButtonTable;
struct DrawState;
struct Game;
struct PanelPlace;

// What the board's drawing holds of the running picture: its tiles' images and where its cells
// lie, both from its start.
struct BoardView {
  std::vector<TileSprite> TileSprites;  // in cell-index order: entry k has Home k
  BoardPlace Place;                     // from the layout the picture started with
};

// The image of the tile lying in a cell: that of its Home (null without tiles).
platform::Sprite* CellSprite(const BoardView& view, const Board& board, int cell);

// The board while it is played (Playing): PanelBlue, every cell's tile, then its selection mark
// or (GridShown) the grid overlay, then the assists' marks.
void DrawBoard(const Game& game, DrawState& draw);
// The board under the shadow, then a dialog's panel (when there is one) and its buttons, all
// opaque: the in-game menu and the leave dialog.
void DrawDialogOverBoard(const Game& game, DrawState& draw, platform::Sprite* panel,
                         const PanelPlace& place, const ButtonTable& buttons);
