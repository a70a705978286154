// The main menu: its panel and five buttons over the menu scene.
#pragma once

#include "platform/screen.h"

struct DrawState;
struct Game;

// It comes first among the views: it sets ButtonWidth and ButtonHeight, and the large panels
// take their width from its panel.
void BuildMainMenuView(Game& game);
void DrawMainMenu(const Game& game, DrawState& draw);
// The menu with its panel blended as asked (the intro's slide keys out the panel's corners).
void ShowMainMenu(const Game& game, platform::Blend panelBlend);
