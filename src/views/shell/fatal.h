// Fatal failures: a "FAILED" log line, one message box, nothing saved, exit code 0.
#pragma once

#include <string>

struct Game;

// Shows the box titled "Pictaro!::" + the text of "tErrorERROR" with `message` and marks the game
// fatal; the caller unwinds to RunGame, which releases everything without saving.
void FatalFailure(Game& game, const std::string& message);
// The title every fatal message box carries.
std::string FatalTitle(Game& game);
