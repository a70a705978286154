// The menus' and dialogs' screens drawn: the sprites of each in their fixed order. The board's
// screens are drawn by puzzle/board_view.h, the browser by screens/browser_view.h.
#pragma once

struct ButtonTable;
struct DrawState;
struct Game;

void DrawSplash(const Game& game, DrawState& draw);
void DrawSplashSlide(const Game& game, DrawState& draw);
void DrawMainMenu(const Game& game, DrawState& draw);
void DrawHelpScreen(const Game& game, DrawState& draw);
void DrawCreditsScreen(const Game& game, DrawState& draw);
void DrawSettingsScreen(const Game& game, DrawState& draw);
void DrawQuitDialog(const Game& game, DrawState& draw);
// The browser under the shadow, the start dialog's panel and buttons.
void DrawStartDialog(const Game& game, DrawState& draw);
// Fullscreen: the game's own pointer, PointerSprite at (x, y).
void DrawPointer(const Game& game, int x, int y);

// Entries 1..n of a table, each its current sprite at its place, opaque.
void DrawButtonEntries(const Game& game, const ButtonTable& table);
