// The draw pass of one frame: the sprites of the current ScreenState in their fixed order.
#pragma once

struct ButtonTable;
struct Game;

// ScreenStates Splash to StartDialog; the board's states are drawn by the puzzle.
void DrawView(Game& game);
// Entries 1..n of a table, each its current sprite at its place, opaque.
void DrawButtonEntries(Game& game, const ButtonTable& table);
