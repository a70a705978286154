// The frame loop and the start-up and release steps that belong to the screen and the content.
// Each subsystem adds its part here as it lands.
#pragma once

#include <string>

struct Game;

// Start-up steps 7 to 18; false after a fatal failure.
bool StartUpScreenAndContent(Game& game);
void RunFrameLoop(Game& game);
// Exit step 2: every puzzle set's progress file.
void SaveAllProgress(Game& game);
void ReleaseScreenAndContent(Game& game);
// Closes the screen (and the window) before a fatal message box.
void CloseScreenForFatal(Game& game);
// The current language's text of a key; empty while no language is loaded.
std::string LookUpText(Game& game, const std::string& key);
