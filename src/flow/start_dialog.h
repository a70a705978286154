// The start dialog's Continue and Start a new (ScreenState StartDialog): the clicked picture
// started from its saved game or shuffled anew.
#pragma once

struct Game;

// keepSavedGame: Continue (true) or Start a new (false). The click sound is already played.
void StartClickedPicture(Game& game, bool keepSavedGame);
