// The in-game menu over the board: Resume, Restart and Quit.
#pragma once

struct DrawState;
struct Game;

void BuildInGameMenuView(Game& game);
void DrawInGameMenu(const Game& game, DrawState& draw);
