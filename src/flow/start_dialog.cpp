#include "flow/start_dialog.h"

#include "shell/game.h"

// Still to come with the browser and the board: CurrentPicture = ClickedSlot, InProgress
// cleared for Start a new, and the picture started in mode "play".
void StartClickedPicture(Game& game, bool keepSavedGame) {}
