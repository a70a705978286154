#include "flow/settings_editing.h"

#include "screens/settings_view.h"
#include "shell/game.h"

// Still to come with the settings screen: the language cursor put on the current language.
void OpenSettingsScreen(Game& game) {
  game.EditedSettings = game.Settings;
  game.SettingsRow = 0;
  ShowSettings(game, 0);
}

// Still to come with the settings screen: the rows' values cycling, Apply (OK) and Cancel.
// Until then the screen is left with Escape.
void SettingsRowClicked(Game& game, int row) {}

// Still to come with the settings screen: the row under the pointer kept in SettingsRow.
void SettingsUpdateHover(Game& game, int x, int y) {}
