// The quit dialog over the game: Yes saves the board and goes back to the menu, so its panel
// has a title of its own (tLeaveTITLE) on the quit panel's template, with the quit dialog's
// buttons.
#pragma once

struct DrawState;
struct Game;

// After the quit dialog's view, whose Yes and No it shows.
void BuildLeaveDialogView(Game& game);
void DrawLeaveDialog(const Game& game, DrawState& draw);
