// Building the views of the menus and dialogs from the current texts: panels copied afresh
// from their templates, titles and bodies drawn on their natural pixels, button pairs, tables.
#pragma once

#include <string>

#include "assists/assists.h"
#include "display/layout.h"
#include "platform/sprite.h"

struct Game;

// The main menu comes first: it sets ButtonWidth and ButtonHeight, and the large panels take
// their width from its panel.
void BuildMainMenuView(Game& game);
void BuildInGameMenuView(Game& game);
void BuildCreditsView(Game& game);
void BuildHelpView(Game& game);
// The quit panel (QuitPanelSprite, tQuitTITLE) over the menu and, with the same template and
// buttons, the leave panel (LeavePanelSprite, tLeaveTITLE) over the game.
void BuildQuitDialogView(Game& game);
void BuildStartDialogView(Game& game);
// The controls panel in ControlsPanelSprite, and the same panel for a player at the keys or a
// controller (Views::ControlsKeysPanel, ControlsPadPanel), whose text names their key or button
// in place of the click that begins.
void BuildControlsView(Game& game);
// The controls text for a player whose last input came from `source`: tControlsTEXT, with its
// sentence tControlsCLICKTOBEGIN replaced by tControlsKEYSTOBEGIN or tControlsPADTOBEGIN.
std::string ControlsText(const Game& game, InputSource source);

// The browser's line for an empty set list (tBrowserNOSETS in SetTitleFont, White on
// PanelBlue), centred on the screen.
void BuildBrowserView(Game& game);
// That line's text: its "%FOLDER%" is the folder the player's own sets are read from, SaveTo
// (the per-user folder of an installed game), as it is written.
std::string NoSetsText(const Game& game);

// Where that line of naturalWidth x naturalHeight pixels shows: at the scale of the set titles
// on the title bar (TitleBarHeight per 100 natural pixels), narrowed to fit when it would come
// closer to either side of the screen than an icon's size; centred on the screen.
struct ScreenRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
};
ScreenRect NoSetsLineRect(const Layout& layout, int screenWidth, int naturalWidth,
                          int naturalHeight);

// Start-up and after a change that reopened the screen: main menu, in-game menu, settings,
// credits, help, quit dialog, start dialog, controls, browser.
void BuildAllViews(Game& game);
// After a language change alone: main menu, in-game menu, credits, help, quit dialog,
// settings, start dialog, controls, browser.
void RebuildViewsForLanguage(Game& game);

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

// The credit lines: the y of each line's top on the natural panel, and the text key of a role
// line or the fixed text of a name line.
struct CreditLine {
  int Y;
  const char* Key;   // null for a fixed line
  const char* Text;  // the fixed text
};
extern const CreditLine kCreditLines[17];
