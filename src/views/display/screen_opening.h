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

// The desktop's size (logged at start-up, not on a reopen), replaced by the resolution entry in
// windowed mode. A GameScreen outside 0 to 2 becomes the default mode, logged; a Resolution
// outside the table the default, one that does not fit the desktop's usable area the largest
// that does.
void DetermineScreenSize(Game& game, bool logDesktop);
// The usable area of the desktop read by DetermineScreenSize.
PixelSize UsableDesktop(const Game& game);
// Opens the screen for game.Settings.GameScreen; on failure shows the screen error (fatal).
bool OpenGameScreen(Game& game);
// Windowed modes: shows the window, makes it active, installs the pointer.
void ShowGameWindow(Game& game);
void CloseGameScreen(Game& game);
