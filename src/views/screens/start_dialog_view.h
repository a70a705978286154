// The start dialog over the browser: Continue, Start a new and Back.
#pragma once

struct DrawState;
struct Game;

void BuildStartDialogView(Game& game);
// The browser under the shadow, the start dialog's panel and buttons.
void DrawStartDialog(const Game& game, DrawState& draw);
