// The board's build-in: the cells revealed so far, under the preview and the controls panel.
#pragma once

struct DrawState;
struct Game;

// The revealed cells with the grid, the shadow, the preview and the controls panel.
void DrawBoardBuildIn(const Game& game, DrawState& draw);
