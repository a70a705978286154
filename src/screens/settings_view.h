// The settings screen's view: its panel, the pre-rendered rows of every value and the table.
#pragma once

struct Game;

void BuildSettingsView(Game& game);
// Every entry's sprite chosen from EditedSettings, then entry n (0: none) highlighted.
void ShowSettings(Game& game, int n);
// Entries 1..7 at their places, opaque (the rows are sprites held by handle).
void DrawSettingsEntries(Game& game);
