// Editing the settings on the settings screen (ScreenState SettingsScreen): the working copy
// EditedSettings, the hovered row (the screen's hover number), the rows' controls, and OK, which
// applies the copy to the live Settings.
#pragma once

#include "flow/screen_row.h"

struct Game;

// M and N leave music and sounds to the rows; Left and Right step the highlighted row.
extern const ScreenRow kSettingsScreenRow;


// The language cursor on the live language, EditedSettings copied from Settings, no row
// hovered, the screen shown from the copy; ScreenState SettingsScreen.
void OpenSettingsScreen(Game& game);
// The row under the pointer kept in its hover number; the hidden resolution row counts as none.
void SettingsUpdateHover(Game& game, int x, int y);
// A click on an entry of shell/settings_rows.h (the click sound is already played).
void SettingsRowClicked(Game& game, int row);
// A row's value one step on (step 1, as a click does) or back (-1), the row shown again; false
// for the buttons and a hidden row, which have no value to step.
bool SettingsRowStepped(Game& game, int row, int step);
// OK: the copy made live, the language loaded, the views rebuilt or the screen reopened.
void ApplySettings(Game& game);
// Cancel: the copy dropped, back to the main menu.
void CancelSettings(Game& game);
