/*
 * Derives the positions and sizes of the screens from the screen's size, in whole pixels.
 * ComputeLayout picks the aspect class, scales the thumbnail from the layout width and most other
 * metrics from the thumbnail, then places the browser cells and the board. The LayoutSet functions
 * fill in the rest later on the same Layout; the title bar must be placed before the left and
 * right icons, which stand beside it. The hit tests then read the finished table.
 */
#include "display/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The texts, names and tile rule of one class. The position of an entry in the table is its class
// number, so reordering must keep to the constants in the header.
struct AspectClass {
  const char* ratios[3];  // the two-decimal texts of the class; unused slots null
  const char* logName;
  const char* splash;
  const char* background;
  enum { ByWidth, ByHeight, Fit } tileRule;
};

// In the order the texts are compared; the last entry is the custom class.
const AspectClass kAspectClasses[] = {
    {{"1.50"}, "3:2", "kel_3x2.png", "menuback_3x2.jpg", AspectClass::ByWidth},
    {{"1.33"}, "4:3", "kel_4x3.png", "menuback_4x3.jpg", AspectClass::ByWidth},
    {{"1.25"}, "5:4", "kel_5x4.png", "menuback_5x4.jpg", AspectClass::ByWidth},
    {{"1.77", "1.78"}, "16:9", "kel_16x9.png", "menuback_16x9.jpg", AspectClass::ByHeight},
    {{"1.60"}, "16:10", "kel_16x10.png", "menuback_16x10.jpg", AspectClass::ByWidth},
    {{"1.89", "1.90"}, "17:9", "kel_17x9.png", "menuback_16x9.jpg", AspectClass::ByHeight},
    {{"2.37", "2.38", "2.39"}, "21:9", "kel_21x9.png", "menuback_16x9.jpg",
     AspectClass::ByHeight},
    {{"3.55", "3.56"}, "32:9", "kel_32x9.png", "menuback_16x9.jpg", AspectClass::ByHeight},
    {{}, "custom", "kel_16x9.png", "menuback_16x9.jpg", AspectClass::Fit},
};

// A number outside the table is treated as the custom class, so the name lookups always return an
// entry.
const AspectClass& ClassOf(int aspectClass) {
  return kAspectClasses[aspectClass >= 0 && aspectClass <= kAspectCustom ? aspectClass
                                                                          : kAspectCustom];
}

// Halves go to the even neighbour (the default floating-point rounding mode).
int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

// Lays the 4 by 4 grid outwards from the centre, half a gap to each side of it. At 1920 x 1080 the
// cells are 388 wide and the gap 47, giving lefts of 114, 549, 983 and 1418. The middle gap is 46,
// as an odd gap loses a pixel when halved.
void SetCells(Layout& l) {
  const int lefts[4] = {
      l.CenterX - 2 * l.CellWidth - l.ColumnGap - l.ColumnGap / 2,
      l.CenterX - l.CellWidth - l.ColumnGap / 2,
      l.CenterX + l.ColumnGap / 2,
      l.CenterX + l.CellWidth + l.ColumnGap / 2 + l.ColumnGap,
  };
  const int tops[4] = {
      l.CenterY - l.RowGap / 2 - l.RowGap - 2 * l.CellHeight,
      l.CenterY - l.RowGap / 2 - l.CellHeight,
      l.CenterY + l.RowGap / 2,
      l.CenterY + l.RowGap / 2 + l.RowGap + l.CellHeight,
  };
  for (int i = 0; i < 16; ++i) {
    BrowserHitEntry& e = l.BrowserHitTable[i];
    e.Left = lefts[i % 4];
    e.Top = tops[i / 4];
    e.Right = e.Left + l.CellWidth;
    e.Bottom = e.Top + l.CellHeight;
    e.TrophyX = e.Left;
    e.TrophyY = e.Bottom - l.IconSize;
    e.ReturnX = e.Right - l.IconSize;
    e.ReturnY = e.Bottom - l.IconSize;
  }
}

// The board is 16 by 9 tiles. By width, 1680 x 1050 gives tiles of 105 and a top of 52.5, rounded
// to 52. By height, 1366 x 768 gives tiles of 85, with the 3 spare rows left at the bottom.
void SetBoard(Layout& l, int screenWidth, int screenHeight) {
  switch (ClassOf(l.AspectRatio).tileRule) {
    case AspectClass::ByWidth:
      l.TileSize = screenWidth / 16;
      l.BoardTop = RoundHalfEven(screenHeight / 2.0 - l.TileSize * 4.5);
      break;
    case AspectClass::ByHeight:
      l.TileSize = screenHeight / 9;
      l.BoardTop = 0;
      break;
    case AspectClass::Fit:
      // No class of its own: the largest tile with which the whole board fits, centred.
      l.TileSize = std::max(1, std::min(screenWidth / 16, screenHeight / 9));
      l.BoardTop = (screenHeight - l.TileSize * 9) / 2;
      break;
  }
  l.BoardLeft = l.CenterX - l.TileSize * 8;
  l.PreviewWidth = l.TileSize * 16 / 2;
  l.PreviewHeight = l.TileSize * 9 / 2;
  l.PreviewX = l.CenterX - l.PreviewWidth / 2 - l.PreviewFrame / 2;
  l.PreviewY = screenHeight / 2 - l.PreviewHeight / 2 - l.PreviewFrame / 2;
}

// The width the metrics scale with; 16:9 itself (whose class takes 1366 x 768 as well) keeps
// its own.
int LayoutWidthFor(int screenWidth, int screenHeight, int aspectClass) {
  // Compared by cross-multiplying in 64 bits, which needs no rounding and cannot overflow. 3440 x
  // 1440 is wider (30960 against 23040) and scales with 2400; 1366 x 768 is just wider too (12294
  // against 12288) but keeps 1366 through its class.
  const bool wide = std::int64_t(screenWidth) * 9 > std::int64_t(screenHeight) * 16 &&
                    aspectClass != kAspect16x9;
  return wide ? int(std::int64_t(screenHeight) * 5 / 3) : screenWidth;
}

void SetIconEntry(BrowserHitEntry& e, int left, int top, int size) {
  // Clears the trophy and return positions, which only the picture cells use.
  e = BrowserHitEntry{};
  e.Left = left;
  e.Top = top;
  e.Right = left + size;
  e.Bottom = top + size;
}

}  // namespace

int ClassifyAspectRatio(int width, int height) {
  if (height <= 0) return kAspectCustom;
  char text[32];
  // The class hangs on the rounded text, so near misses count: 1360 x 768 gives 1.77 and 1366 x
  // 768 gives 1.78, both 16:9.
  std::snprintf(text, sizeof text, "%.2f", double(width) / double(height));
  for (int c = 0; c < kAspectCustom; ++c)
    for (const char* ratio : kAspectClasses[c].ratios)
      if (ratio && std::strcmp(ratio, text) == 0) return c;
  return kAspectCustom;
}

const char* AspectRatioLogName(int aspectClass) { return ClassOf(aspectClass).logName; }
const char* SplashEntryName(int aspectClass) { return ClassOf(aspectClass).splash; }
const char* BackgroundEntryName(int aspectClass) { return ClassOf(aspectClass).background; }

Layout ComputeLayout(int screenWidth, int screenHeight) {
  Layout l;
  l.AspectRatio = ClassifyAspectRatio(screenWidth, screenHeight);
  l.LayoutWidth = LayoutWidthFor(screenWidth, screenHeight, l.AspectRatio);
  l.SplashStep = screenHeight / 25;
  // The division comes first on purpose: a width of 1366 gives 13 * 20 = 260, not 273. Regrouping
  // this or the next line would shift everything derived from the thumbnail.
  l.ThumbnailWidth = (l.LayoutWidth / 100) * 20;
  l.ThumbnailHeight = (l.ThumbnailWidth / 16) * 9;
  l.ThumbnailFrame = l.ThumbnailHeight / 25;
  l.CellWidth = l.ThumbnailWidth + l.ThumbnailFrame;
  l.CellHeight = l.ThumbnailHeight + l.ThumbnailFrame;
  l.ColumnGap = l.ThumbnailWidth / 8;
  l.RowGap = l.ThumbnailHeight / 6;
  l.IconSize = l.ThumbnailWidth * 100 / 768;
  l.TitleBarHeight = l.IconSize;
  l.TitleBarWidth = l.TitleBarHeight * 1300 / 100;
  l.PreviewFrame = l.ThumbnailFrame;
  l.CenterX = screenWidth / 2;
  l.CenterY = screenHeight / 2;
  // Needs the cell size, gaps, icon size and centre from above; SetBoard needs the class, the
  // centre and the preview frame.
  SetCells(l);
  SetBoard(l, screenWidth, screenHeight);
  return l;
}

void LayoutSetTitleBar(Layout& l, int screenHeight) {
  l.TitleBarX = l.CenterX - l.TitleBarWidth / 2;
  l.TitleBarY = screenHeight - l.TitleBarHeight;
}

void LayoutSetHomeIcon(Layout& l) { SetIconEntry(l.BrowserHitTable[kBrowserHome], 0, 0, l.IconSize); }

// Stands a quarter of an icon clear of the title bar, level with its top.
void LayoutSetLeftIcon(Layout& l) {
  SetIconEntry(l.BrowserHitTable[kBrowserLeft], l.TitleBarX - l.IconSize - l.IconSize / 4,
               l.TitleBarY, l.IconSize);
}

void LayoutSetRightIcon(Layout& l) {
  SetIconEntry(l.BrowserHitTable[kBrowserRight], l.TitleBarX + l.TitleBarWidth + l.IconSize / 4,
               l.TitleBarY, l.IconSize);
}

void LayoutSetLogo(Layout& l, int screenHeight, int logoWidth, int logoHeight) {
  l.LogoX = l.CenterX - logoWidth / 2;
  // Comes to a sixth of the logo's height: 300 gives 200 - 150 = 50.
  l.LogoY = RoundHalfEven(logoHeight / 1.5 - logoHeight / 2.0);
  // Halfway between the logo's height and the bottom edge: 690 for a logo of 300 on a screen of
  // 1080.
  l.MenuCenterY = (screenHeight - logoHeight) / 2 + logoHeight;
}

void LayoutSetButtons(Layout& l) {
  l.ButtonWidth = (l.LayoutWidth / 6) * 520 / 640;
  l.ButtonHeight = l.ButtonWidth * 140 / 520;
}

bool HitsEntry(const BrowserHitEntry& e, int x, int y) {
  // An entry not yet set is all zeros and contains no point, so testing before the icons are
  // placed is harmless.
  return e.Left < x && x < e.Right && e.Top < y && y < e.Bottom;
}

int BrowserHitTest(const Layout& l, int x, int y) {
  // The lowest index wins where entries overlap, so picture cells go before icons.
  for (int i = 0; i < kBrowserHitEntries; ++i)
    if (HitsEntry(l.BrowserHitTable[i], x, y)) return i;
  return -1;
}
