/*
 * Forwards a button number to HighlightButton together with one screen's button table, so callers
 * name a screen and need not know where its table is kept.
 */
#include "shell/game.h"

void RedrawMainMenu(Game& game, int n) { HighlightButton(game.Views.MainMenu, n); }
void RedrawHelp(Game& game, int n) { HighlightButton(game.Views.Help, n); }
void RedrawCredits(Game& game, int n) { HighlightButton(game.Views.Credits, n); }
void RedrawQuitDialog(Game& game, int n) { HighlightButton(game.Views.Quit, n); }
void RedrawLeaveDialog(Game& game, int n) { HighlightButton(game.Views.Leave, n); }
void RedrawStartDialog(Game& game, int n) { HighlightButton(game.Views.Start, n); }
void RedrawInGameMenu(Game& game, int n) { HighlightButton(game.Views.InGame, n); }
