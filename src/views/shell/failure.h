// A failure that ends the game, as the layers below the program return it: logged where it
// happens, its message kept in Game::FailureMessage for the program to show (shell/fatal.h).
#pragma once

#include <string>
#include <utility>

#include "shell/game.h"

// Keeps the message; false, for the caller to return.
inline bool Fail(Game& game, std::string message) {
  game.FailureMessage = std::move(message);
  return false;
}
