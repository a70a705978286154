#include "screens/settings_view.h"

#include "screens/view_drawing.h"
#include "shell/game.h"

// Still to come with the settings screen: the panel, the rows of every value, OK and Cancel.
void BuildSettingsView(Game& game) {}

// Still to come with the settings screen: the rows chosen from EditedSettings.
void ShowSettings(Game& game, int n) { HighlightButton(game.Views.Settings, n); }

// Still to come with the settings screen: the rows, which are sprites held by handle.
void DrawSettingsEntries(Game& game) { DrawButtonEntries(game, game.Views.Settings); }
