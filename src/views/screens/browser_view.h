// The puzzle-set browser's view: the sets discovered, and the browser's screen with their
// thumbnails and title bars. What its clicks do is the flow's
// (src/flow/screens/browser.h).
#pragma once

struct Game;

// The game's sets from GameDir and, in per-user use, then from UserDir (where a player can add
// sets to an installed game), each with its progress from SaveTo. At start-up and again after
// the screen reopens: the list is emptied first (the reopen has written the progress). Their
// pictures are made when the browser shows them (screens/thumbnail_cache.h).
void DiscoverPuzzleSets(Game& game);

// The browser's screen: PanelBlue, the title bar, the icons, the thumbnails and their trophy
// and return marks; without a set, the home icon and the no-sets line.
void DrawBrowser(const Game& game);
