// Aspect-ratio classes and the layout metrics derived from the screen's size. All integer
// arithmetic, evaluated left to right as the metrics are defined; the floating-point steps
// (the ratio, BoardTop by the width rule, LogoY) round halves to even.
//
// Sizes scale with LayoutWidth: the screen's width, except on a screen wider than 16:9, where
// metrics made for the width would run off the top and bottom. There they scale with the width
// of a 5:3 area of the screen's height, centred: a shape in which the browser's four rows clear
// the title bar and the controls panel clears the bottom edge with room to spare (at 16:9 they
// clear them by a few pixels of rounding, or not at all).
#pragma once

inline constexpr int kAspect16x9 = 3;
inline constexpr int kAspectCustom = 8;

// 0 "3:2", 1 "4:3", 2 "5:4", 3 "16:9", 4 "16:10", 5 "17:9", 6 "21:9", 7 "32:9", 8 custom,
// by the ratio's text with two decimals.
int ClassifyAspectRatio(int width, int height);
const char* AspectRatioLogName(int aspectClass);
// The asset entries of the class's splash and menu background pictures.
const char* SplashEntryName(int aspectClass);
const char* BackgroundEntryName(int aspectClass);

// Left, Top, Right, Bottom, then the trophy and return icon positions (cells 0..15 only).
struct BrowserHitEntry {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int TrophyX = 0, TrophyY = 0, ReturnX = 0, ReturnY = 0;
};
inline constexpr int kBrowserHitEntries = 19;
inline constexpr int kBrowserHome = 16;
inline constexpr int kBrowserLeft = 17;
inline constexpr int kBrowserRight = 18;

struct Layout {
  int AspectRatio = kAspectCustom;
  int LayoutWidth = 0;
  int CenterX = 0, CenterY = 0;
  int SplashStep = 0;
  int ThumbnailWidth = 0, ThumbnailHeight = 0, ThumbnailFrame = 0;
  int CellWidth = 0, CellHeight = 0;
  int ColumnGap = 0, RowGap = 0;
  int IconSize = 0;
  int TitleBarHeight = 0, TitleBarWidth = 0;
  int PreviewFrame = 0;
  int TileSize = 0, BoardTop = 0, BoardLeft = 0;
  int PreviewWidth = 0, PreviewHeight = 0, PreviewX = 0, PreviewY = 0;
  // Set while the assets load and the first view is built (the Layout* operations below).
  int TitleBarX = 0, TitleBarY = 0;
  int LogoX = 0, LogoY = 0, MenuCenterY = 0;
  int ButtonWidth = 0, ButtonHeight = 0;
  BrowserHitEntry BrowserHitTable[kBrowserHitEntries];
};

// The class, the metrics up to the preview and the browser cells 0..15, for an open screen.
Layout ComputeLayout(int screenWidth, int screenHeight);
// Right after the title bar has been sized.
void LayoutSetTitleBar(Layout& layout, int screenHeight);
// Right after the home, left and right icons have been loaded (the latter two after the title
// bar).
void LayoutSetHomeIcon(Layout& layout);
void LayoutSetLeftIcon(Layout& layout);
void LayoutSetRightIcon(Layout& layout);
// After the asset archive is closed, from the logo's display size.
void LayoutSetLogo(Layout& layout, int screenHeight, int logoWidth, int logoHeight);
// When the main menu view is built; every later view uses these.
void LayoutSetButtons(Layout& layout);

// Strictly inside: the border lines do not count.
bool HitsEntry(const BrowserHitEntry& entry, int x, int y);
// The first entry 0..18 hit by (x, y); -1 when none.
int BrowserHitTest(const Layout& layout, int x, int y);
