// The completed picture: the board with the confetti over it.
#pragma once

struct DrawState;
struct Game;

void DrawCompleted(const Game& game, DrawState& draw);
