// The running puzzle's screens drawn: the board, the build-in under the preview, the preview
// over the board, the in-game menu and the leave dialog over it, and the confetti over the
// finished picture.
#pragma once

struct Game;

// PanelBlue, every cell's tile, then its selection mark or (GridShown) the grid overlay.
void DrawBoard(const Game& game);
// The revealed cells with the grid, the shadow, the preview and the controls panel.
void DrawBoardBuildIn(const Game& game);
// Over whatever board is drawn: the shadow, the framed preview and the controls panel.
void DrawPreviewOverlay(const Game& game);
void DrawPicturePreview(const Game& game);
void DrawInGameMenu(const Game& game);
void DrawLeaveDialog(const Game& game);
// The board with the confetti over it.
void DrawCompleted(const Game& game);
