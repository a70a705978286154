// What the menus' and dialogs' views share: panels copied afresh from their templates with
// their titles and bodies, button pairs and their tables, and the drawing of a panel screen.
#pragma once

#include <string>

#include "platform/screen.h"
#include "platform/sprite.h"
#include "screens/button_table.h"

struct Game;

struct PanelPlace {
  int X = 0, Y = 0;
};

// --- building --------------------------------------------------------------------------------

// Sprite `number` released and made again as a copy of its template; null when the template
// is missing. RemakePanel also draws the panel's title.
platform::Sprite* RemakeFromTemplate(Game& game, int number, int templateNumber);
platform::Sprite* RemakePanel(Game& game, int number, int templateNumber, const char* titleKey);
// A panel held by handle: a copy of its template with the title of `titleKey`; null when the
// template is missing.
platform::SpriteHandle MakePanel(Game& game, int templateNumber, const char* titleKey);

// A button pair: copies of the button templates with the caption of `key`, both at the button
// display size.
void MakeButtonPair(Game& game, int normal, int highlighted, const std::string& key);

// width x natural height / natural width, integer arithmetic left to right; 0 without a panel.
int ProportionalHeight(const platform::Sprite* panel, int width);
void SetDisplaySize(platform::Sprite* sprite, int width, int height);
// The width of the small panels; the large ones are twice as wide.
int SmallPanelWidth(const Game& game);
// The help, credits and controls panels: twice the main menu panel's width, proportional.
platform::Sprite* SizeLargePanel(platform::Sprite* panel, const Game& game, int& width,
                                 int& height);
// A small dialog panel: LayoutWidth / 6 wide, proportional, integer arithmetic.
platform::Sprite* BuildDialogPanel(Game& game, int number, int templateNumber,
                                   const char* titleKey, int& width, int& height);
// The help and controls texts, from (40, 160) to x 1200, 60 per line.
void DrawPanelBody(Game& game, platform::Sprite* panel, const std::string& text);
// A large panel of CreditsTemplate with its title and body, centred on the menu.
void BuildTextPanel(Game& game, int number, const char* titleKey, const char* bodyKey,
                    PanelPlace& place, int& height);
// A panel's one button, Back, centred at 1020 of its 1200 natural units.
void FillBackTable(Game& game, ButtonTable& table, int normal, int highlighted, PanelPlace place,
                   int panelHeight);
// The in-game menu and the start dialog: a panel made from "ingame_menu.png", centred on the
// screen, with three stacked buttons at 160, 340 and 520 of 700 natural units.
void BuildThreeButtonDialog(Game& game, int panelNumber, const char* titleKey, int firstSprite,
                            const char* const (&captions)[3], PanelPlace& place,
                            ButtonTable& table);

// --- drawing ---------------------------------------------------------------------------------

// Sprite `number` at (x, y), when there is one.
void ShowSprite(const Game& game, int number, int x, int y, platform::Blend blend);
// The menus' background and logo.
void ShowMenuScene(const Game& game);
// Entries 1..n of a table, each its current sprite at its place, opaque.
void DrawButtonEntries(const Game& game, const ButtonTable& table);
// The menu scene, a panel at its place and its buttons.
void ShowPanelScreen(const Game& game, int panel, PanelPlace place, platform::Blend panelBlend,
                     const ButtonTable& buttons);
