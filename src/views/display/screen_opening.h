// The screen's size, opening it in the display mode of the GameScreen setting (a DisplayMode,
// shell/settings.h), showing the window and closing it again.
#pragma once

#include <string>

#include "display/resolution.h"

struct Game;

// "Fullscreen", "Windowed", "Borderless"; null for another value.
const char* DisplayModeLogName(int mode);
// "Pictaro! 1.0.0.0 - " + the maker + " (" + the maker's web address + ")".
std::string WindowTitle();

// The desktop's size (logged at start-up, not on a reopen), replaced in windowed mode by the
// resolution entry the window opens at. A GameScreen outside 0 to 2 becomes the default mode,
// logged; a Resolution outside the table the default.
void DetermineScreenSize(Game& game, bool logDesktop);
// The desktop's usable area and the window frame, as DetermineScreenSize read them.
WindowRoom DesktopRoom(const Game& game);
// The entry a window opens at: the Resolution setting when it fits with its frame, else the
// largest that does. The setting itself keeps the player's choice for a larger desktop.
int OpenedResolution(const Game& game);
// Opens the screen for game.Settings.GameScreen; on failure shows the screen error (fatal).
bool OpenGameScreen(Game& game);
// Windowed modes: shows the window, makes it active, installs the pointer.
void ShowGameWindow(Game& game);
void CloseGameScreen(Game& game);
