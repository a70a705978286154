// The quit dialog over the main menu: its panel, Yes and No.
#pragma once

struct ButtonTable;
struct DrawState;
struct Game;
struct PanelPlace;

// The quit panel (QuitPanelSprite, tQuitTITLE) and the Yes and No pairs, which the leave dialog
// over the game shows too.
void BuildQuitDialogView(Game& game);
void DrawQuitDialog(const Game& game, DrawState& draw);
// Yes and No on a dialog of that template at its place and size.
void FillYesNoTable(const Game& game, ButtonTable& table, PanelPlace place, int width,
                    int height);
