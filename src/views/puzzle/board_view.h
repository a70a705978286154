// The running puzzle's screens drawn: the board, the build-in under the preview, the preview
// over the board, the in-game menu and the leave dialog over it, and the confetti over the
// finished picture.
#pragma once

#include <vector>

#include "platform/sprite.h"
#include "puzzle/board.h"
#include "puzzle/puzzle_start.h"

struct DrawState;
struct Game;

// What the board's drawing holds of the running picture: its tiles' images and where its cells
// lie, both from its start.
struct BoardView {
  std::vector<TileSprite> TileSprites;  // in cell-index order: entry k has Home k
  BoardPlace Place;                     // from the layout the picture started with
};

// The image of the tile lying in a cell: that of its Home (null without tiles).
platform::Sprite* CellSprite(const BoardView& view, const Board& board, int cell);

// PanelBlue, every cell's tile, then its selection mark or (GridShown) the grid overlay.
void DrawBoard(const Game& game, DrawState& draw);
// The revealed cells with the grid, the shadow, the preview and the controls panel.
void DrawBoardBuildIn(const Game& game, DrawState& draw);
// Over whatever board is drawn: the shadow, the framed preview and the controls panel.
void DrawPreviewOverlay(const Game& game, DrawState& draw);
void DrawPicturePreview(const Game& game, DrawState& draw);
void DrawInGameMenu(const Game& game, DrawState& draw);
void DrawLeaveDialog(const Game& game, DrawState& draw);
// The board with the confetti over it.
void DrawCompleted(const Game& game, DrawState& draw);
