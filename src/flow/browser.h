// The puzzle-set browser (ScreenState PuzzleSetBrowser): paging through the sets, the icons'
// hover pictures and the clicks on the pictures.
#pragma once

struct Game;

// The three icons on their normal pictures (home 71, left 73, right 75).
void BrowserResetIcons(Game& game);
void BrowserLeftClick(Game& game, int x, int y);
void BrowserWheel(Game& game, int delta);
void BrowserUpdateHover(Game& game, int x, int y);
// The shown set's title bar, its sixteen thumbnails and their trophy and return marks.
void DrawBrowserPictures(Game& game);
