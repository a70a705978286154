// Editing the settings on the settings screen (ScreenState SettingsScreen): the working copy
// EditedSettings, the hovered row SettingsRow and the rows' actions.
#pragma once

struct Game;

// EditedSettings copied from Settings, no row hovered, the screen shown from the copy.
void OpenSettingsScreen(Game& game);
// A click on row 1..7 (the click sound is already played).
void SettingsRowClicked(Game& game, int row);
void SettingsUpdateHover(Game& game, int x, int y);
