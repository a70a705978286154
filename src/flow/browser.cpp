#include "flow/browser.h"

#include "shell/game.h"

void BrowserResetIcons(Game& game) {
  game.Views.HomeIcon = 71;
  game.Views.LeftIcon = 73;
  game.Views.RightIcon = 75;
}

// Still to come with the browser: the hit test of the sixteen pictures and the icons, paging,
// the start of a picture and the start dialog. Until then the browser is left with Escape.
void BrowserLeftClick(Game& game, int x, int y) {}

// Still to come with the browser: paging to the previous or next set with the click sound.
void BrowserWheel(Game& game, int delta) {}

// Still to come with the browser: the icons' highlighted pictures while hovered.
void BrowserUpdateHover(Game& game, int x, int y) {}

// Still to come with the puzzle sets: their title bars and thumbnails.
void DrawBrowserPictures(Game& game) {}
