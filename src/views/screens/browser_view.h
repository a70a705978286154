// The puzzle-set browser's view: the sets discovered, and the browser's screen with their
// thumbnails and title bars. What its clicks do is the flow's
// (src/flow/screens/browser.h).
#pragma once

#include <string>

struct DrawState;
struct Game;
struct Layout;

// The game's sets from GameDir and, in per-user use, then from UserDir (where a player can add
// sets to an installed game), each with its progress from SaveTo. At start-up and again after
// the screen reopens: the list is emptied first (the reopen has written the progress). Their
// pictures are made when the browser shows them (screens/thumbnail_cache.h).
void DiscoverPuzzleSets(Game& game);

// The browser's screen: PanelBlue, the title bar, the icons, the thumbnails and their trophy
// and return marks; without a set, the home icon and the no-sets line.
void DrawBrowser(const Game& game, DrawState& draw);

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
